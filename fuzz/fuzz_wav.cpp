// Fuzz target: the WAV loader path of the sound player (SDL's reader and our format checks). The
// first byte picks which sound's catalogued length the samples are checked against.
#include "assets/AssetError.h"
#include "assets/SdlSoundPlayer.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QString name = QStringLiteral("Sound%1").arg(1 + data[0] % 3);
    const QByteArray wav(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    try {
        const QByteArray samples = SdlSoundPlayer::decodeSound(name, wav);
        (void)samples;
    } catch (const AssetError&) {
        // a damaged sound is refused with a message
    }
    return 0;
}
