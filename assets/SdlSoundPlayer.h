// Sound player with one voice: a new sound restarts it from the sound's beginning. The device is
// opened, paused and closed from a thread of the player's own, so the event loop never waits for
// a sound server.
#pragma once

#include "assets/SoundOutput.h"
#include "assets/SoundPlayer.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

#include <cstdint>
#include <memory>
#include <thread>

class SdlSoundPlayer : public SoundPlayer
{
public:
    enum class Open { Now, Later };

    // Open::Now opens the device before returning (waiting for it, at most OpenWaitMs);
    // Open::Later leaves that to open() or the first play(). Without `output`, SDL's audio.
    explicit SdlSoundPlayer(Open when = Open::Now, std::unique_ptr<SoundOutput> output = nullptr);
    // waits at most OpenWaitMs for a device that is being opened or closed, then leaves it to
    // its thread
    ~SdlSoundPlayer() override;

    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    static constexpr int OpenWaitMs = 1000;
    // opens the device unless it is open, and waits for it at most OpenWaitMs
    void open();

    // A device left silent this long is closed (its thread would go on waking) and opened again
    // by the next play().
    static constexpr int CloseAfterSilenceMs = 10000;
    void setCloseAfterSilence(int ms);
    // A sound that has not started this long after play() (the device was still being opened)
    // is dropped, as one asked for while the output is busy.
    static constexpr int StartWithinMs = 150;

    // Returns at once. An unknown or damaged sound is dropped (see lastError()); the playing one
    // goes on. A device that has gone (its server restarted) is opened again for this sound.
    void play(const QString& name) override;

    // The 8-bit samples of the stored sound `name`, read by SDL's WAV loader and checked to be
    // 22,050 Hz unsigned 8-bit mono with the catalogue's sample count; throws AssetError
    static QByteArray decodeSound(const QString& name, const QByteArray& wav);
    // 8-bit unsigned samples as signed 16-bit ones
    static QVector<std::int16_t> widen(const QByteArray& samples);

    // a device is open (see CloseAfterSilenceMs)
    bool hasDevice() const;
    // the audio driver in use, empty while no device is open
    QString driverName() const;
    // stored name of the sound started last ("SOUND2"), empty before the first
    QString currentSound() const;
    // samples of the current sound already handed to the device
    int position() const;
    // samples in the current sound
    int length() const;
    bool isPlaying() const;
    // the device is taking samples (it is paused while nothing plays)
    bool deviceRunning() const;
    QString lastError() const;
    // sounds dropped because the device could not take them in time, or there was none
    int droppedCount() const;

private:
    // throws AssetError unless `wav` is RIFF WAVE and each chunk fits in the bytes there are
    static void checkChunks(const QString& name, const QByteArray& wav);
    struct Shared;
    static void run(std::shared_ptr<Shared> shared);
    // starts the player's thread unless it runs; false (see lastError()) when none can be made
    bool start();

    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
    QHash<QString, std::shared_ptr<const QVector<std::int16_t>>> m_decoded;
};
