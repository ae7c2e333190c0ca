#include "assets/SdlSoundOutput.h"
#include "assets/AssetCatalogue.h"
#include "assets/SdlLibrary.h"

// Qt
#include <QDir>
#include <QFileInfo>

// POSIX
#include <unistd.h>

namespace {

// Without XDG_RUNTIME_DIR the PulseAudio client library makes ~/.config/pulse/<machine>-runtime
// to look for its server there. The server of a desktop session listens in /run/user/<uid>
// whatever the variable says: named directly, nothing is written in the home folder. Where it does
// not listen, there is nothing to connect to (false).
bool pulseReachableWithoutFiles()
{
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") || qEnvironmentVariableIsSet("PULSE_SERVER")
        || qEnvironmentVariableIsSet("PULSE_RUNTIME_PATH"))
        return true;
    const QString socket = QStringLiteral("/run/user/%1/pulse/native").arg(::getuid());
    if (!QFileInfo(socket).exists())
        return false;
    qputenv("PULSE_SERVER", "unix:" + socket.toLocal8Bit());
    return true;
}

} // namespace

SdlSoundOutput::SdlSoundOutput()
    : m_drivers(defaultDrivers(pulseReachableWithoutFiles()))
{
}

SdlSoundOutput::~SdlSoundOutput()
{
    close();
}

QByteArray SdlSoundOutput::defaultDrivers(bool pulse)
{
    QByteArray drivers = pulse ? "pulseaudio,pipewire" : "pipewire";
    if (!QDir(QStringLiteral("/dev/snd")).entryList({QStringLiteral("pcmC*")}, QDir::System).isEmpty())
        drivers += ",alsa";
    return drivers;
}

bool SdlSoundOutput::open(Fill fill)
{
    close();
    m_sdl = SdlLibrary::get();
    if (!m_sdl) {
        m_error = QStringLiteral("no SDL2 library: %1").arg(SdlLibrary::loadError());
        return false;
    }
    // SIGTERM and SIGINT end the event loop (TerminationSignals); SDL must not take them over
    m_sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL_AUDIODRIVER in the environment wins over a hint of this priority
    m_sdl->SetHintWithPriority(SDL_HINT_AUDIODRIVER, m_drivers.constData(), SDL_HINT_DEFAULT);
    if (m_sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) {
        const QByteArray tried = qEnvironmentVariableIsSet("SDL_AUDIODRIVER") ? qgetenv("SDL_AUDIODRIVER") : m_drivers;
        m_error = QStringLiteral("%1 (tried %2)").arg(QString::fromUtf8(m_sdl->GetError()), QString::fromLocal8Bit(tried));
        return false;
    }
    m_audioStarted = true;
    m_fill = std::move(fill);
    SDL_AudioSpec wanted{};
    wanted.freq = AssetCatalogue::SampleRate;
    // 16-bit, whose silence is 0: what a server pads a closing stream with. An 8-bit stream's
    // silence is 128, and PipeWire pads it with 0, a full-scale click.
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = &SdlSoundOutput::callback;
    wanted.userdata = this;
    // no changes allowed: SDL converts to whatever the device takes
    m_device = m_sdl->OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (m_device == 0) {
        m_error = QString::fromUtf8(m_sdl->GetError());
        close();
        return false;
    }
    m_driver = QString::fromUtf8(m_sdl->GetCurrentAudioDriver());
    return true;
}

void SdlSoundOutput::close()
{
    if (m_device != 0)
        m_sdl->CloseAudioDevice(m_device);
    m_device = 0;
    if (m_audioStarted)
        m_sdl->QuitSubSystem(SDL_INIT_AUDIO);
    m_audioStarted = false;
    m_driver.clear();
    m_fill = nullptr;
}

void SdlSoundOutput::setRunning(bool running)
{
    if (m_device != 0)
        m_sdl->PauseAudioDevice(m_device, running ? 0 : 1);
}

bool SdlSoundOutput::lost() const
{
    return m_device != 0 && m_sdl->GetAudioDeviceStatus(m_device) == SDL_AUDIO_STOPPED;
}

void SdlSoundOutput::threadEnds()
{
    if (m_sdl)
        m_sdl->TLSCleanup();
}

void SdlSoundOutput::callback(void* self, std::uint8_t* stream, int bytes)
{
    auto* output = static_cast<SdlSoundOutput*>(self);
    output->m_fill(reinterpret_cast<std::int16_t*>(stream), bytes / int(sizeof(std::int16_t)));
}
