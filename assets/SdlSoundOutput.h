// SoundOutput on SDL2's audio: the first of the sound servers (PulseAudio, PipeWire) or ALSA
// devices that answers, or the driver SDL_AUDIODRIVER names.
#pragma once

#include "assets/SoundOutput.h"

#include <QByteArray>

#include <cstdint>

class SdlLibrary;

class SdlSoundOutput : public SoundOutput
{
public:
    // Where XDG_RUNTIME_DIR is not set, names the session's PulseAudio server in PULSE_SERVER,
    // or leaves PulseAudio out when there is none; call it on the main thread, before any other
    // thread reads the environment.
    SdlSoundOutput();
    ~SdlSoundOutput() override;

    SdlSoundOutput(const SdlSoundOutput&) = delete;
    SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

    // each open starts SDL's audio afresh and each close ends it, so a server that restarted
    // meanwhile is found again
    bool open(Fill fill) override;
    void close() override;
    void setRunning(bool running) override;
    bool lost() const override;
    QString driver() const override { return m_driver; }
    QString error() const override { return m_error; }
    // SDL keeps its error text for each thread, and frees it by itself only for its own threads
    void threadEnds() override;

    // the drivers tried when SDL_AUDIODRIVER is not set: PulseAudio where it can be reached (see
    // the constructor), ALSA only where there is a sound card, since without one it prints its
    // failures to standard error
    static QByteArray defaultDrivers(bool pulse);

private:
    static void callback(void* self, std::uint8_t* stream, int bytes);

    const SdlLibrary* m_sdl = nullptr;
    std::uint32_t m_device = 0;
    bool m_audioStarted = false;
    Fill m_fill;
    QByteArray m_drivers;
    QString m_driver;
    QString m_error;
};
