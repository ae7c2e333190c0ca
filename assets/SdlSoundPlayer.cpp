#include "SdlSoundPlayer.h"
#include "AssetCatalogue.h"
#include "AssetError.h"
#include "AssetStore.h"
#include "SdlLibrary.h"

// Qt
#include <QtDebug>
#include <QtEndian>

// std
#include <algorithm>
#include <cstring>

namespace {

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

SdlSoundPlayer::SdlSoundPlayer(Open when)
{
    m_idleCheck.setInterval(250);
    QObject::connect(&m_idleCheck, &QTimer::timeout, [this] { pauseWhenSilent(); });
    m_closeCheck.setSingleShot(true);
    m_closeCheck.setInterval(CloseAfterSilenceMs);
    QObject::connect(&m_closeCheck, &QTimer::timeout, [this] { closeWhenSilent(); });
    if (when == Open::Now)
        open();
}

void SdlSoundPlayer::open()
{
    if (m_opened)
        return;
    m_opened = true;
    m_sdl = SdlLibrary::get();
    const SdlLibrary* sdl = m_sdl;
    if (!sdl) {
        m_lastError = QStringLiteral("no SDL2 library: %1").arg(SdlLibrary::loadError());
        return; // silent
    }
    // SIGTERM and SIGINT end the event loop (TerminationSignals); SDL must not take them over
    sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl->InitSubSystem(SDL_INIT_AUDIO) == 0) {
        m_audioStarted = true;
        if (openDevice())
            return;
        sdl->QuitSubSystem(SDL_INIT_AUDIO);
        m_audioStarted = false;
    }
    // no usable device: SDL's dummy driver keeps the playback state going without sound
    m_lastError = QString::fromUtf8(sdl->GetError());
    sdl->SetHintWithPriority("SDL_AUDIODRIVER", "dummy", SDL_HINT_OVERRIDE);
    if (sdl->InitSubSystem(SDL_INIT_AUDIO) == 0) {
        m_audioStarted = true;
        if (!openDevice())
            m_lastError = QString::fromUtf8(sdl->GetError());
    }
}

SdlSoundPlayer::~SdlSoundPlayer()
{
    if (m_device != 0)
        m_sdl->CloseAudioDevice(m_device);
    if (m_audioStarted)
        m_sdl->QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundPlayer::openDevice()
{
    SDL_AudioSpec wanted{};
    wanted.freq = AssetCatalogue::SampleRate;
    wanted.format = AUDIO_U8;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = &SdlSoundPlayer::fill;
    wanted.userdata = this;
    // SDL converts to whatever the device takes, so the callback always sees the catalogue's format
    SDL_AudioSpec obtained;
    m_device = m_sdl->OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (m_device == 0)
        return false;
    m_driver = QString::fromUtf8(m_sdl->GetCurrentAudioDriver());
    // stays paused until there is something to play
    return true;
}

void SdlSoundPlayer::lock() const
{
    if (m_device != 0)
        m_sdl->LockAudioDevice(m_device);
}

void SdlSoundPlayer::unlock() const
{
    if (m_device != 0)
        m_sdl->UnlockAudioDevice(m_device);
}

// SDL's reader allocates what a chunk header claims before it reads: every chunk has to fit in
// the bytes there are, so a damaged header costs an error, not gigabytes.
void SdlSoundPlayer::checkChunks(const QString& name, const QByteArray& wav)
{
    const auto u32 = [&wav](qsizetype at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        throw AssetError(name, QStringLiteral("not a RIFF WAVE file"));
    // a few stray bytes after the last chunk are left to the reader, as before
    for (qsizetype at = 12; wav.size() - at >= 8;) {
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
    if (!source || !sdl->LoadWAV_RW(source, 1, &spec, &buffer, &bytes))
        throw AssetError(name, QStringLiteral("not a readable wave sound: %1").arg(QString::fromUtf8(sdl->GetError())));
    const QByteArray samples(reinterpret_cast<const char*>(buffer), qsizetype(bytes));
    sdl->FreeWAV(buffer);

    if (spec.format != AUDIO_U8 || spec.channels != 1 || spec.freq != AssetCatalogue::SampleRate)
        throw AssetError(name, QStringLiteral("%1 Hz, %2 bits, %3 channels; expected 22050 Hz, 8-bit unsigned, mono")
                                   .arg(spec.freq).arg(SDL_AUDIO_BITSIZE(spec.format)).arg(spec.channels));
    if (samples.size() != expected)
        throw AssetError(name, QStringLiteral("%1 samples, expected %2").arg(samples.size()).arg(expected));
    return samples;
}

void SdlSoundPlayer::pauseWhenSilent()
{
    if (m_device == 0 || isPlaying())
        return;
    m_sdl->PauseAudioDevice(m_device, 1);
    m_idleCheck.stop();
    m_closeCheck.start();
}

void SdlSoundPlayer::closeWhenSilent()
{
    if (m_device == 0 || isPlaying())
        return;
    m_sdl->CloseAudioDevice(m_device);
    m_device = 0;
}

void SdlSoundPlayer::play(const QString& name)
{
    open();
    m_closeCheck.stop();
    // closed after a silence: the driver is still up, open the device again
    if (m_audioStarted && m_device == 0 && !openDevice())
        m_lastError = QString::fromUtf8(m_sdl->GetError());
    const QString stored = name.toUpper();
    auto cached = m_decoded.constFind(stored);
    if (cached == m_decoded.constEnd()) {
        try {
            cached = m_decoded.insert(stored, decodeSound(name, AssetStore::soundData(name)));
        } catch (const AssetError& e) {
            m_lastError = QString::fromUtf8(e.what());
            qWarning("%s", e.what());
            return;
        }
    }
    lock();
    // without a device nothing is heard and nothing stays playing
    m_samples = m_device != 0 ? cached.value() : QByteArray();
    m_position = 0;
    m_current = stored;
    unlock();
    if (m_device != 0) {
        m_sdl->PauseAudioDevice(m_device, 0);
        m_idleCheck.start();
    }
}

void SdlSoundPlayer::fill(void* self, std::uint8_t* stream, int bytes)
{
    // runs on SDL's audio thread with the device locked
    auto* player = static_cast<SdlSoundPlayer*>(self);
    const int left = std::max(0, int(player->m_samples.size()) - player->m_position);
    const int taken = std::min(left, bytes);
    if (taken > 0)
        std::memcpy(stream, player->m_samples.constData() + player->m_position, std::size_t(taken));
    std::memset(stream + taken, 128, std::size_t(bytes - taken));
    player->m_position += taken;
}

QString SdlSoundPlayer::currentSound() const
{
    lock();
    const QString current = m_current;
    unlock();
    return current;
}

int SdlSoundPlayer::position() const
{
    lock();
    const int position = m_position;
    unlock();
    return position;
}

int SdlSoundPlayer::length() const
{
    lock();
    const int length = int(m_samples.size());
    unlock();
    return length;
}

bool SdlSoundPlayer::isPlaying() const
{
    lock();
    const bool playing = m_position < m_samples.size();
    unlock();
    return playing;
}

bool SdlSoundPlayer::deviceRunning() const
{
    return m_device != 0 && m_sdl->GetAudioDeviceStatus(m_device) == SDL_AUDIO_PLAYING;
}
