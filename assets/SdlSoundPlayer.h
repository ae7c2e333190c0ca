// Sound player on SDL2 audio: one voice, a new sound restarts it from the sound's beginning.
#pragma once

#include "SoundPlayer.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTimer>

#include <cstdint>

class SdlLibrary;

class SdlSoundPlayer : public SoundPlayer
{
public:
    enum class Open { Now, Later };

    // Opens the default audio device, or SDL's "dummy" driver when none can be opened; without
    // either it stays silent. Open::Later leaves that to open() or the first play().
    explicit SdlSoundPlayer(Open when = Open::Now);
    ~SdlSoundPlayer() override;

    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    // Opens the device if that has not been done; the first call only.
    void open();

    // A device left silent this long is closed (its thread would go on waking) and opened again
    // by the next play().
    static constexpr int CloseAfterSilenceMs = 10000;
    void setCloseAfterSilence(int ms) { m_closeCheck.setInterval(ms); }

    // An unknown or damaged sound is dropped (see lastError()); the playing one goes on.
    void play(const QString& name) override;

    // The 8-bit samples of the stored sound `name`, read by SDL's WAV loader and checked to be
    // 22,050 Hz unsigned 8-bit mono with the catalogue's sample count; throws AssetError
    static QByteArray decodeSound(const QString& name, const QByteArray& wav);

    // a device is open (see CloseAfterSilenceMs)
    bool hasDevice() const { return m_device != 0; }
    // the SDL audio driver in use ("dummy" after the fallback), empty when silent
    QString driverName() const { return m_driver; }
    // stored name of the sound started last ("SOUND2"), empty before the first
    QString currentSound() const;
    // samples of the current sound already handed to the device
    int position() const;
    // samples in the current sound
    int length() const;
    bool isPlaying() const;
    // the device is taking samples (it is paused while nothing plays)
    bool deviceRunning() const;
    QString lastError() const { return m_lastError; }

private:
    // throws AssetError unless `wav` is RIFF WAVE and each chunk fits in the bytes there are
    static void checkChunks(const QString& name, const QByteArray& wav);
    bool openDevice();
    void pauseWhenSilent();
    void closeWhenSilent();
    void lock() const;
    void unlock() const;
    static void fill(void* self, std::uint8_t* stream, int bytes);

    // loaded by open(); set whenever a device or the audio subsystem is up
    const SdlLibrary* m_sdl = nullptr;
    std::uint32_t m_device = 0;
    bool m_audioStarted = false;
    bool m_opened = false;
    QString m_driver;
    QString m_lastError;
    QHash<QString, QByteArray> m_decoded;
    // shared with the audio thread, guarded by the device lock
    QByteArray m_samples;
    int m_position = 0;
    QString m_current;
    // pauses the device once a sound has ended; a paused device's thread still wakes at every
    // buffer, so a while later the device is closed
    QTimer m_idleCheck;
    QTimer m_closeCheck;
};
