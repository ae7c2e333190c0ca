/*
 * Plays one sound at a time, leaving the device to a thread of its own so that a slow sound server
 * does not hold up play(). play() decodes, checks and caches the samples, puts them into Shared
 * and raises `request`; run() opens, starts, pauses and closes the output; the output's callback
 * draws samples through fill(). These sides meet in Shared under its mutex. The thread starts with
 * the first open() or play(). m_thread and m_decoded have no lock, so calls that use them belong
 * on one thread.
 */
#include "assets/SdlSoundPlayer.h"
#include "assets/AssetCatalogue.h"
#include "assets/AssetError.h"
#include "assets/AssetStore.h"
#include "assets/SdlLibrary.h"
#include "assets/SdlSoundOutput.h"

// Qt
#include <QtDebug>
#include <QtEndian>

// std
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>

namespace {

using Clock = std::chrono::steady_clock;

// Expects the upper-case name; -1 marks an unknown one, which decodeSound() refuses.
int catalogueSamples(const QString& storedName)
{
    if (storedName == QLatin1String("SOUND1"))
        return AssetCatalogue::Sound1Samples;
    if (storedName == QLatin1String("SOUND2"))
        return AssetCatalogue::Sound2Samples;
    if (storedName == QLatin1String("SOUND3"))
        return AssetCatalogue::Sound3Samples;
    return -1;
}

} // namespace

// Everything the event loop, the player's thread and the device's thread share, guarded by
// `mutex`; the player's thread never holds it while it calls the output.
struct SdlSoundPlayer::Shared {
    explicit Shared(std::unique_ptr<SoundOutput> o) : output(std::move(o)) {}

    // touched by the player's thread only
    std::unique_ptr<SoundOutput> output;

    std::mutex mutex;
    // Used in both directions: it wakes the player's thread for a request or a stop, and wakes
    // open() and the destructor when that thread has finished something. Hence notify_all and a
    // condition with the waits.
    std::condition_variable wake;
    bool stop = false;
    // Lets the destructor wait for the thread with a time limit, which join() does not offer.
    bool finished = false;
    // the player's thread is to look at the request (a new sound, an open, a changed setting)
    bool request = false;
    // Asks for the device although no sound is to be played.
    bool openWanted = false;
    bool deviceOpen = false;
    // True while the device is to be unpaused and drawing samples, which can outlast the sound a
    // little.
    bool running = false;
    // the last open failed, and that was said on standard error
    bool reported = false;
    // Counts the passes that dealt with the device, failed ones included, so that open() can tell
    // when its request was answered.
    int attempts = 0;
    std::chrono::milliseconds closeAfter{CloseAfterSilenceMs};
    QString driver;
    QString error;
    // Sounds given up before they reached their end.
    int dropped = 0;

    // the current sound, read by the device's thread
    std::shared_ptr<const QVector<std::int16_t>> samples;
    // Index of the next sample to hand out; equal to the sample count once the sound has ended.
    int position = 0;
    QString current;
    Clock::time_point requestedAt;

    bool playing() const { return samples && position < samples->size(); }
    // Ends the current sound by moving its position to the end. One that had already ended is not
    // counted and leaves the error text alone. The samples stay, so length() keeps its value.
    void drop(const QString& why)
    {
        if (playing()) {
            ++dropped;
            error = why;
        }
        position = samples ? int(samples->size()) : 0;
    }
    // Runs on the device's thread. The lock keeps play() from swapping the samples in mid-copy.
    // With 1000 samples, position 900 and a count of 512, it copies 100, writes 412 zeros as
    // silence and leaves the position at 1000.
    void fill(std::int16_t* out, int count)
    {
        std::lock_guard<std::mutex> lock(mutex);
        const int left = samples ? std::max(0, int(samples->size()) - position) : 0;
        const int taken = std::min(left, count);
        if (taken > 0)
            std::memcpy(out, samples->constData() + position, std::size_t(taken) * sizeof(std::int16_t));
        std::fill(out + taken, out + count, std::int16_t(0));
        position += taken;
    }
};

// Without an output given, the SDL one is made here on the caller's thread, because its
// constructor may set an environment variable.
SdlSoundPlayer::SdlSoundPlayer(Open when, std::unique_ptr<SoundOutput> output)
    : m_shared(std::make_shared<Shared>(output ? std::move(output) : std::make_unique<SdlSoundOutput>()))
{
    if (when == Open::Now)
        open();
}

// Asks the thread to stop and waits for at most OpenWaitMs. A thread still busy is detached; that
// works because run() holds its own reference to Shared and does not touch the player.
SdlSoundPlayer::~SdlSoundPlayer()
{
    if (!m_thread.joinable())
        return;
    std::unique_lock<std::mutex> lock(m_shared->mutex);
    m_shared->stop = true;
    m_shared->wake.notify_all();
    // a server that does not answer keeps the device's close waiting: the program ends anyway
    const bool ended = m_shared->wake.wait_for(lock, std::chrono::milliseconds(OpenWaitMs), [this] { return m_shared->finished; });
    lock.unlock();
    if (ended)
        m_thread.join();
    else
        m_thread.detach();
}

// Does nothing when the thread is already there. When the system refuses a thread, the reason goes
// into the error text and the callers give up.
bool SdlSoundPlayer::start()
{
    if (m_thread.joinable())
        return true;
    try {
        m_thread = std::thread(&SdlSoundPlayer::run, m_shared);
    } catch (const std::system_error& e) {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->error = QStringLiteral("no thread for the sound: %1").arg(QString::fromLocal8Bit(e.what()));
        return false;
    }
    return true;
}

void SdlSoundPlayer::open()
{
    if (!start())
        return;
    std::unique_lock<std::mutex> lock(m_shared->mutex);
    if (m_shared->deviceOpen)
        return;
    // Noted under the same lock as the request, so an answer cannot slip in unseen. The wait ends
    // when the counter moves, say from 2 to 3, whether or not the device opened; hasDevice() tells
    // which.
    const int attempts = m_shared->attempts;
    m_shared->openWanted = true;
    m_shared->request = true;
    m_shared->wake.notify_all();
    m_shared->wake.wait_for(lock, std::chrono::milliseconds(OpenWaitMs), [&] { return m_shared->attempts != attempts; });
}

void SdlSoundPlayer::setCloseAfterSilence(int ms)
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->closeAfter = std::chrono::milliseconds(ms);
    m_shared->request = true;
    m_shared->wake.notify_all();
}

// Each pass takes one step, in this order: answer a request, pause after a finished sound, close
// an idle device, or sleep. The steps end in `continue` because the lock may have been released
// meanwhile and the state has to be looked at afresh.
void SdlSoundPlayer::run(std::shared_ptr<Shared> shared)
{
    Shared& s = *shared;
    SoundOutput& output = *s.output;
    auto fill = [&s](std::int16_t* out, int count) { s.fill(out, count); };
    // the idle device is looked at this often while it runs, and paused once nothing plays
    constexpr std::chrono::milliseconds idleCheck(250);
    // The furthest time point stands for no close being scheduled.
    Clock::time_point closeAt = Clock::time_point::max();

    std::unique_lock<std::mutex> lock(s.mutex);
    while (!s.stop) {
        if (s.request) {
            // Cleared before the work, so a request raised while the lock is released is kept for
            // the next pass.
            s.request = false;
            if (s.playing() || s.openWanted) {
                const bool wasOpen = s.deviceOpen;
                // The output may wait for its callback to return, and the callback takes this
                // mutex in fill(); calling it with the lock held could block both threads for
                // good.
                lock.unlock();
                // a device whose server went away is opened anew
                const bool lost = wasOpen && output.lost();
                if (lost)
                    output.close();
                // A device that is open and not lost is used as it is; otherwise open() is called.
                const bool ok = (wasOpen && !lost) || output.open(fill);
                const QString driver = output.driver();
                const QString error = ok ? QString() : output.error();
                lock.lock();
                s.openWanted = false;
                ++s.attempts;
                s.deviceOpen = ok;
                s.driver = driver;
                // a device opened now starts paused
                if (!wasOpen || lost)
                    s.running = false;
                if (!ok) {
                    // drop() may overwrite the error text, so the real message is set after it.
                    s.drop(QString());
                    s.error = QStringLiteral("no sound output: %1").arg(error);
                    if (!s.reported)
                        qWarning("Тимбрелка: звука нет (no sound output: %s)", qPrintable(error));
                    s.reported = true;
                } else {
                    s.reported = false;
                    // A new device gets the sound from its first sample, even if a lost one had
                    // already taken part of it. A sound that waited longer than StartWithinMs is
                    // dropped, so it does not come long after its cause.
                    if (!wasOpen || lost) {
                        // the sound starts now, from its beginning, or not at all
                        if (Clock::now() - s.requestedAt > std::chrono::milliseconds(StartWithinMs))
                            s.drop(QStringLiteral("the sound output took too long to open"));
                        else
                            s.position = 0;
                    }
                }
                s.wake.notify_all();
                if (s.deviceOpen && s.playing() && !s.running) {
                    s.running = true;
                    lock.unlock();
                    output.setRunning(true);
                    lock.lock();
                }
                if (s.running)
                    closeAt = Clock::time_point::max();
            }
            // An open device with nothing to play starts its countdown to closing, unless one is
            // under way.
            if (s.deviceOpen && !s.running && closeAt == Clock::time_point::max())
                closeAt = Clock::now() + s.closeAfter;
            continue;
        }
        const auto now = Clock::now();
        // The callback does not signal the end of a sound; it is noticed here on a wake-up, so the
        // device may play zeros for about 250 ms before it is paused.
        if (s.running && !s.playing()) {
            s.running = false;
            lock.unlock();
            output.setRunning(false);
            lock.lock();
            closeAt = now + s.closeAfter;
            continue;
        }
        // A play() that arrives while the lock is released for the close raises `request`, and the
        // next pass opens the device again.
        if (s.deviceOpen && !s.running && now >= closeAt) {
            lock.unlock();
            output.close();
            lock.lock();
            s.deviceOpen = false;
            s.driver.clear();
            closeAt = Clock::time_point::max();
            s.wake.notify_all();
            continue;
        }
        // A running device is looked at again after 250 ms, a paused one when its countdown ends.
        // With no close scheduled the wait has no time limit.
        const auto until = s.running ? now + idleCheck : closeAt;
        if (until == Clock::time_point::max())
            s.wake.wait(lock, [&s] { return s.stop || s.request; });
        else
            s.wake.wait_until(lock, until, [&s] { return s.stop || s.request; });
    }
    lock.unlock();
    output.close();
    // Has to run on this thread and after its last call to the output, because what it frees
    // belongs to the calling thread.
    output.threadEnds();
    lock.lock();
    s.deviceOpen = false;
    s.running = false;
    // Set last: once the destructor sees it, join() has next to nothing left to wait for.
    s.finished = true;
    s.wake.notify_all();
}

// SDL's reader allocates what a chunk header claims before it reads: every chunk has to fit in
// the bytes there are, so a damaged header costs an error, not gigabytes.
void SdlSoundPlayer::checkChunks(const QString& name, const QByteArray& wav)
{
    const auto u32 = [&wav](qsizetype at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        throw AssetError(name, QStringLiteral("not a RIFF WAVE file"));
    // a few stray bytes after the last chunk are left to the reader
    for (qsizetype at = 12; wav.size() - at >= 8;) {
        // A chunk is a four-byte name, a four-byte length and the data. In a file of 100 bytes, a
        // chunk at 36 has 100 - 36 - 8 = 56 bytes left, so a claim of 57 is refused. Having passed
        // that test, the length can be added to `at` without overflow.
        const quint64 length = u32(at + 4);
        const quint64 left = quint64(wav.size() - at - 8);
        if (length > left)
            throw AssetError(name, QStringLiteral("chunk \"%1\" at byte %2 claims %3 bytes, %4 are left")
                                       .arg(QString::fromLatin1(wav.mid(at, 4))).arg(at).arg(length).arg(left));
        at += 8 + qsizetype(length);
        // an odd chunk may be followed by its pad byte; a chunk name never starts with one
        if ((length & 1) && at < wav.size() && wav.at(at) == '\0')
            ++at;
    }
}

// Returns the sound as unsigned 8-bit samples. The chunk check must come before SDL's reader sees
// the bytes.
QByteArray SdlSoundPlayer::decodeSound(const QString& name, const QByteArray& wav)
{
    const QString stored = name.toUpper();
    const int expected = catalogueSamples(stored);
    if (expected < 0)
        throw AssetError(name, QStringLiteral("no sound of that name"));

    checkChunks(name, wav);

    const SdlLibrary* sdl = SdlLibrary::get();
    if (!sdl)
        throw AssetError(name, QStringLiteral("no SDL2 library to read it: %1").arg(SdlLibrary::loadError()));
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    SDL_RWops* source = sdl->RWFromConstMem(wav.constData(), int(wav.size()));
    // The 1 makes SDL close the source itself, whether the reading succeeds or fails. The bytes
    // are read in place, so wav has to outlive the call.
    if (!source || !sdl->LoadWAV_RW(source, 1, &spec, &buffer, &bytes))
        throw AssetError(name, QStringLiteral("not a readable wave sound: %1").arg(QString::fromUtf8(sdl->GetError())));
    // Copied so that SDL's buffer can be freed at once, ahead of the checks that may throw.
    const QByteArray samples(reinterpret_cast<const char*>(buffer), qsizetype(bytes));
    sdl->FreeWAV(buffer);

    if (spec.format != AUDIO_U8 || spec.channels != 1 || spec.freq != AssetCatalogue::SampleRate)
        throw AssetError(name, QStringLiteral("%1 Hz, %2 bits, %3 channels; expected 22050 Hz, 8-bit unsigned, mono")
                                   .arg(spec.freq).arg(SDL_AUDIO_BITSIZE(spec.format)).arg(spec.channels));
    // With one channel of 8 bits, the number of bytes is the number of samples.
    if (samples.size() != expected)
        throw AssetError(name, QStringLiteral("%1 samples, expected %2").arg(samples.size()).arg(expected));
    return samples;
}

// Moves the silence of 128 to 0 and scales to 16 bits: 0 becomes -32768, 128 becomes 0 and 255
// becomes 32512. The cast to an unsigned byte is needed because char may be signed.
QVector<std::int16_t> SdlSoundPlayer::widen(const QByteArray& samples)
{
    QVector<std::int16_t> wide(samples.size());
    for (qsizetype i = 0; i < samples.size(); ++i)
        wide[i] = std::int16_t((int(std::uint8_t(samples.at(i))) - 128) * 256);
    return wide;
}

// Replaces whatever is playing and returns without waiting for the device. A sound that cannot be
// decoded is logged and kept as the last error, not thrown, and the current sound plays on.
void SdlSoundPlayer::play(const QString& name)
{
    const QString stored = name.toUpper();
    // Keyed by the upper-case name, so "Sound1" and "SOUND1" share one decoding. Failures are not
    // cached and are tried again next time.
    auto cached = m_decoded.constFind(stored);
    if (cached == m_decoded.constEnd()) {
        try {
            const QVector<std::int16_t> wide = widen(decodeSound(name, AssetStore::soundData(name)));
            cached = m_decoded.insert(stored, std::make_shared<const QVector<std::int16_t>>(wide));
        } catch (const AssetError& e) {
            qWarning("%s", e.what());
            std::lock_guard<std::mutex> lock(m_shared->mutex);
            m_shared->error = QString::fromUtf8(e.what());
            return;
        }
    }
    if (!start())
        return;
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->samples = cached.value();
    m_shared->position = 0;
    m_shared->current = stored;
    // Taken after the decoding, so the time spent on that does not count towards StartWithinMs.
    m_shared->requestedAt = Clock::now();
    m_shared->request = true;
    m_shared->wake.notify_all();
}

bool SdlSoundPlayer::hasDevice() const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->deviceOpen;
}

// Empty again once an idle device has been closed.
QString SdlSoundPlayer::driverName() const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->driver;
}

QString SdlSoundPlayer::currentSound() const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->current;
}

// Counts samples handed to the device, which may be ahead of what is heard.
int SdlSoundPlayer::position() const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->position;
}

int SdlSoundPlayer::length() const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->samples ? int(m_shared->samples->size()) : 0;
}

bool SdlSoundPlayer::isPlaying() const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->playing();
}

// Stays true for a moment after isPlaying() turns false, until run() notices the end.
bool SdlSoundPlayer::deviceRunning() const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->running;
}

// Keeps the last failure; a later success does not clear it.
QString SdlSoundPlayer::lastError() const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->error;
}

int SdlSoundPlayer::droppedCount() const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->dropped;
}
