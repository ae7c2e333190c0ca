// Fuzz target: the bitmap format check and decode of the asset store. The first byte picks the
// picture name whose catalogued format the rest of the bytes are checked against.
#include "assets/AssetError.h"
#include "assets/AssetStore.h"

#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const char* const names[] = {"Top", "Left", "Bottom", "Right", "About", "Cover", "Clear1", "Fuzzy11"};
    if (size < 1)
        return 0;
    const QString name = QString::fromLatin1(names[data[0] % (sizeof names / sizeof names[0])]);
    const QByteArray stored(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    try {
        const QImage image = AssetStore::decodePicture(name, stored);
        if (image.isNull())
            std::abort(); // a decoded picture is never empty
        if (name.startsWith(QLatin1String("Fuzzy"))) {
            QImage work;
            AssetStore::drawObscuredPicture(work, image);
        }
    } catch (const AssetError&) {
        // rejected with a message: what a damaged bitmap must get
    }
    return 0;
}
