/*
 * Turns names into the pictures, sounds and icon embedded in the program as Qt resources. A
 * picture's name is upper-cased and matched to a catalogue format, which also settles the embedded
 * file's name; locate() finds that file, checkBitmap() compares its length and headers with the
 * format, and decodeCheckedBitmap() then reads pixels at offsets it does not test again. That
 * order must be kept, since decoding unchecked bytes could read past their end. Failures leave as
 * AssetError. Decoded pictures are not kept here, so asking again decodes again.
 */
#include "assets/AssetStore.h"
#include "assets/AssetCatalogue.h"
#include "assets/AssetError.h"
#include "assets/LittleEndian.h"

// Qt
#include <QBuffer>
#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QString>
#include <QtEndian>

// std
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <utility>

// the generated catalogue is linked from a static library: referencing its initialiser keeps it in
static void initAssetResources()
{
    // Qt's macro declares a function of the global namespace, so it cannot be used inside the
    // unnamed namespace below.
    Q_INIT_RESOURCE(timbrelka_assets);
}

namespace {

using AssetCatalogue::PictureFormat;

// True when `name` is `prefix` followed by exactly one digit from each of the ranges, as
// "FUZZY" with '1'..'4' and '1'..'7' takes "FUZZY11" to "FUZZY47".
bool isNumbered(const QString& name, QLatin1String prefix, std::initializer_list<std::pair<char, char>> digits)
{
    // The exact length is settled first, so name.at() in the loop cannot run past the end: "FUZZY"
    // with two ranges takes seven characters, and "FUZZY111" fails here.
    if (name.size() != prefix.size() + qsizetype(digits.size()) || !name.startsWith(prefix))
        return false;
    qsizetype i = prefix.size();
    for (const auto& [first, last] : digits) {
        const QChar c = name.at(i++);
        if (c < QLatin1Char(first) || c > QLatin1Char(last))
            return false;
    }
    return true;
}

// the catalogue's format of a picture, by its stored (upper-case) name
const PictureFormat* formatOf(const QString& storedName)
{
    // Matching is by upper-case letters, so callers pass name.toUpper(). "CLEAR8" falls through
    // every case and gives null, which the callers turn into an AssetError.
    if (isNumbered(storedName, QLatin1String("CLEAR"), {{'1', '7'}}))
        return &AssetCatalogue::Clear;
    if (isNumbered(storedName, QLatin1String("FUZZY"), {{'1', '4'}, {'1', '7'}}))
        return &AssetCatalogue::Fuzzy;
    if (storedName == QLatin1String("TOP") || storedName == QLatin1String("LEFT")
        || storedName == QLatin1String("BOTTOM") || storedName == QLatin1String("RIGHT"))
        return &AssetCatalogue::Sprite;
    if (storedName == QLatin1String("COVER"))
        return &AssetCatalogue::Cover;
    if (storedName == QLatin1String("ABOUT"))
        return &AssetCatalogue::About;
    return nullptr;
}

// little-endian fields, read only where the caller has checked the length
using LittleEndian::read16;
using LittleEndian::read32;

// Heights and resolutions are signed in a bitmap header. The bytes ff ff ff ff come out as -1 and
// not 4294967295, so a top-down bitmap, which has a negative height, shows up as such in the size
// check.
qint32 readSigned32(const QByteArray& bytes, int offset)
{
    return qint32(read32(bytes, offset));
}

// Throws unless `stored` is exactly what the catalogue says `format` looks like.
void checkBitmap(const QString& name, const QByteArray& stored, const PictureFormat& format)
{
    // The length comes first because the header and palette reads below rely on it. It has to
    // match exactly; trailing bytes are refused as well.
    const qsizetype expected = format.storedBytes();
    if (stored.size() < expected)
        throw AssetError(name, QStringLiteral("truncated: %1 of %2 bytes").arg(stored.size()).arg(expected));
    if (stored.size() > expected)
        throw AssetError(name, QStringLiteral("%1 bytes where %2 were expected").arg(stored.size()).arg(expected));

    // Where the information header starts: 0 for a bare bitmap, or just after the 14-byte file
    // header. The field offsets below are counted from it.
    int info = 0;
    if (format.fileHeader) {
        info = PictureFormat::FileHeaderBytes;
        if (stored.at(0) != 'B' || stored.at(1) != 'M')
            throw AssetError(name, QStringLiteral("not a bitmap file"));
        if (read32(stored, 2) != quint32(expected))
            throw AssetError(name, QStringLiteral("file header gives a size of %1 bytes, expected %2")
                                       .arg(read32(stored, 2)).arg(expected));
        // Without a palette this is 14 + 40 = 54. The decoder works out the pixel start by the
        // same sum and does not read this field, so the two must agree.
        const quint32 offset = PictureFormat::FileHeaderBytes + PictureFormat::InfoHeaderBytes + format.paletteBytes();
        if (read32(stored, 10) != offset)
            throw AssetError(name, QStringLiteral("pixels said to start at byte %1, expected %2")
                                       .arg(read32(stored, 10)).arg(offset));
    }

    if (read32(stored, info) != quint32(PictureFormat::InfoHeaderBytes))
        throw AssetError(name, QStringLiteral("information header of %1 bytes, expected 40").arg(read32(stored, info)));
    const qint32 width = readSigned32(stored, info + 4);
    const qint32 height = readSigned32(stored, info + 8);
    if (width != format.width || height != format.height)
        throw AssetError(name, QStringLiteral("%1x%2 pixels (bottom-up), expected %3x%4")
                                   .arg(width).arg(height).arg(format.width).arg(format.height));
    if (read16(stored, info + 12) != 1)
        throw AssetError(name, QStringLiteral("%1 colour planes, expected 1").arg(read16(stored, info + 12)));
    if (read16(stored, info + 14) != format.bitsPerPixel)
        throw AssetError(name, QStringLiteral("%1 bits per pixel, expected %2")
                                   .arg(read16(stored, info + 14)).arg(format.bitsPerPixel));
    if (read32(stored, info + 16) != 0)
        throw AssetError(name, QStringLiteral("compressed (method %1), expected uncompressed").arg(read32(stored, info + 16)));
    // The bitmap format lets an uncompressed picture leave this size at 0, so 0 is accepted beside
    // the exact figure.
    const quint32 pixelBytes = read32(stored, info + 20);
    if (pixelBytes != 0 && pixelBytes != quint32(format.pixelBytes()))
        throw AssetError(name, QStringLiteral("header gives %1 pixel bytes, expected %2")
                                   .arg(pixelBytes).arg(format.pixelBytes()));
    // Zero stands for the full palette of the bit depth, so it passes for grey pictures too. A
    // format without a palette accepts nothing but zero.
    const quint32 coloursUsed = read32(stored, info + 32);
    if (format.paletteEntries() == 0 ? coloursUsed != 0
                                     : (coloursUsed != 0 && coloursUsed != quint32(format.paletteEntries())))
        throw AssetError(name, QStringLiteral("palette of %1 colours, expected %2")
                                   .arg(coloursUsed).arg(format.paletteEntries()));
    // The decoder builds its own grey palette and never looks at the stored one, so a palette that
    // differs has to be refused here or the colours would silently change.
    const int palette = info + PictureFormat::InfoHeaderBytes;
    for (int i = 0; i < format.paletteEntries(); ++i) {
        // Entries are four bytes: blue, green, red and one that is not compared. The uchar casts
        // matter from entry 128 on, where a signed char would be negative and never equal i.
        const char* entry = stored.constData() + palette + 4 * i;
        if (uchar(entry[0]) != i || uchar(entry[1]) != i || uchar(entry[2]) != i)
            throw AssetError(name, QStringLiteral("palette entry %1 is not the grey level %1").arg(i));
    }
}


// One row of blue-green-red pixels as opaque RGB32. Four pixels are three little-endian words
// (b0 g0 r0 b1 | g1 r1 b2 g2 | r2 b3 g3 r3), and a word's low three bytes read as 0x00RRGGBB are
// already a QRgb, so each pixel is a shift and an or of whole words rather than three byte loads;
// every game's start decodes a 600x480 clear picture.
void storeBgrRow(const uchar* src, QRgb* dst, int width)
{
    constexpr quint32 Opaque = 0xff000000u;
    int x = 0;
    // Takes 12 source bytes for 4 pixels a pass. A row of 617 pixels makes 154 passes, and the
    // last pixel is left to the loop below, which goes on from the advanced src and dst.
    for (; x + 4 <= width; x += 4, src += 12, dst += 4) {
        quint32 w0, w1, w2;
        // Copied with memcpy because a row of three-byte pixels need not start on a four-byte
        // boundary.
        std::memcpy(&w0, src, 4);
        std::memcpy(&w1, src + 4, 4);
        std::memcpy(&w2, src + 8, 4);
        w0 = qFromLittleEndian(w0);
        w1 = qFromLittleEndian(w1);
        w2 = qFromLittleEndian(w2);
        dst[0] = Opaque | (w0 & 0xffffffu);
        // The second and third pixels straddle two words. With source bytes 01 to 0c, w0 is
        // 0x04030201 and w1 is 0x08070605, so this gives 04 | 0x060500, that is 0xff060504: red
        // 06, green 05, blue 04.
        dst[1] = Opaque | (w0 >> 24) | ((w1 & 0xffffu) << 8);
        dst[2] = Opaque | (w1 >> 16) | ((w2 & 0xffu) << 16);
        dst[3] = Opaque | (w2 >> 8);
    }
    for (; x < width; ++x, src += 3)
        *dst++ = qRgb(src[2], src[1], src[0]);
}

// The pixels of a bitmap checkBitmap() has accepted, so every offset below is known to be in
// range: bottom-up rows padded to four bytes, blue-green-red or grey levels. Read straight from
// the rows, as Qt's bitmap reader would give them (RGB32, or Indexed8 with the grey palette).
// With `asStored`, 24-bit pixels stay blue-green-red (BGR888): each row is copied whole.
QImage decodeCheckedBitmap(const QByteArray& stored, const PictureFormat& format, bool asStored = false)
{
    const int info = format.fileHeader ? PictureFormat::FileHeaderBytes : 0;
    const uchar* pixels = reinterpret_cast<const uchar*>(stored.constData()) + info
                          + PictureFormat::InfoHeaderBytes + format.paletteBytes();
    const int w = format.width, h = format.height;
    const bool grey = format.bitsPerPixel == 8;
    // Grey bytes are already the indices Indexed8 wants, so grey rows are copied whole whatever
    // asStored says.
    const bool copyRows = grey || asStored;
    QImage image(w, h, grey ? QImage::Format_Indexed8 : asStored ? QImage::Format_BGR888 : QImage::Format_RGB32);
    // QImage reports a failed allocation as a null picture. It is passed up, and decode() turns it
    // into an AssetError.
    if (image.isNull())
        return image;
    if (grey) {
        QList<QRgb> palette(256);
        for (int i = 0; i < 256; ++i)
            palette[i] = qRgb(i, i, i);
        image.setColorTable(palette);
    }
    for (int y = 0; y < h; ++y) {
        // The file's last row is the picture's top one. In a 600x480 picture with rows of 1800
        // bytes, y = 0 reads from byte 479 * 1800 = 862200 of the pixels and y = 479 from byte 0.
        const uchar* src = pixels + qsizetype(h - 1 - y) * format.rowBytes();
        if (copyRows) {
            // Copies the pixels without the row's padding: 617 pixels of three bytes are 1851
            // bytes out of a stored row of 1852.
            std::memcpy(image.scanLine(y), src, size_t(w) * size_t(format.bitsPerPixel / 8));
            continue;
        }
        storeBgrRow(src, reinterpret_cast<QRgb*>(image.scanLine(y)), w);
    }
    // Dots per metre. Zero or negative values are skipped, leaving the resolution QImage starts
    // with.
    const qint32 xResolution = readSigned32(stored, info + 24), yResolution = readSigned32(stored, info + 28);
    if (xResolution > 0)
        image.setDotsPerMeterX(xResolution);
    if (yResolution > 0)
        image.setDotsPerMeterY(yResolution);
    return image;
}

// `resource` set to the embedded file; throws AssetError when there is none of that name
void locate(QResource& resource, const QString& storedName, const QString& fileName)
{
    // Registration has to come before the first lookup, and call_once keeps it to a single run
    // even when several threads ask at once.
    static std::once_flag once;
    std::call_once(once, initAssetResources);
    resource.setFileName(QStringLiteral(":/assets/") + fileName);
    if (!resource.isValid())
        throw AssetError(storedName, QStringLiteral("not among the program's resources"));
}

} // namespace

// Gives 24-bit pictures as RGB32; the bytes come from the caller, so no resource is looked up.
QImage AssetStore::decodePicture(const QString& name, const QByteArray& stored)
{
    return decode(name, stored, false);
}

// Takes the name in any letter case and puts it into errors as it was spelled. The check must stay
// ahead of the decoding, which trusts the format's sizes and would otherwise read wherever they
// point.
QImage AssetStore::decode(const QString& name, const QByteArray& stored, bool asStored)
{
    const PictureFormat* format = formatOf(name.toUpper());
    if (!format)
        throw AssetError(name, QStringLiteral("no picture of that name"));
    checkBitmap(name, stored, *format);
    const QImage image = decodeCheckedBitmap(stored, *format, asStored);
    if (image.isNull())
        throw AssetError(name, QStringLiteral("no memory for %1x%2 pixels").arg(format->width).arg(format->height));
    return image;
}

// uncompressedData() unpacks a resource that was stored compressed, so callers need not know how
// it was embedded.
QByteArray AssetStore::embedded(const QString& storedName, const QString& fileName)
{
    QResource resource;
    locate(resource, storedName, fileName);
    return resource.uncompressedData();
}

// The format decides the extension: a picture with a file header is a .bmp, one without is a .dib.
// So "clear3" gives "CLEAR3.dib" and "Cover" gives "COVER.bmp".
QString AssetStore::pictureFile(const QString& name)
{
    const QString stored = name.toUpper();
    const PictureFormat* format = formatOf(stored);
    if (!format)
        throw AssetError(name, QStringLiteral("no picture of that name"));
    return stored + (format->fileHeader ? QStringLiteral(".bmp") : QStringLiteral(".dib"));
}

QByteArray AssetStore::storedPicture(const QString& name)
{
    return embedded(name.toUpper(), pictureFile(name));
}

// The file name is worked out first, so an unknown name is reported as such and not as a missing
// resource. Data that cannot be unpacked arrives empty and fails the length check as truncated.
QImage AssetStore::decodeEmbedded(const QString& name, bool asStored)
{
    const QString file = pictureFile(name);
    QResource resource;
    locate(resource, name.toUpper(), file);
    return decode(name, resource.uncompressedData(), asStored);
}

// Formats with a file header, the cover's among them, are refused with the same message as unknown
// names, although decodePicture() takes them.
QImage AssetStore::picture(const QString& name)
{
    const PictureFormat* format = formatOf(name.toUpper());
    if (!format || format->fileHeader)
        throw AssetError(name, QStringLiteral("no picture of that name"));
    return decodeEmbedded(name, false);
}

// Returns the file's bytes without looking into them; SdlSoundPlayer::decodeSound() does the
// checking.
QByteArray AssetStore::soundData(const QString& name)
{
    const QString stored = name.toUpper();
    if (!isNumbered(stored, QLatin1String("SOUND"), {{'1', '3'}}))
        throw AssetError(name, QStringLiteral("no sound of that name"));
    return embedded(stored, stored + QStringLiteral(".wav"));
}

QImage AssetStore::coverPicture()
{
    // a decoded copy, kept blue-green-red as stored; the main window draws coverRows() instead
    return decodeEmbedded(QStringLiteral("COVER"), true);
}

// The rows are in file order, so the picture is upside down and whoever draws it has to flip it.
QImage AssetStore::coverRows()
{
    const QString name = QStringLiteral("COVER");
    const PictureFormat& format = AssetCatalogue::Cover;
    QResource resource;
    locate(resource, name, pictureFile(name));
    // For a compressed resource data() would point at the packed bytes, which are no pixel rows.
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        throw AssetError(name, QStringLiteral("stored compressed: it cannot be read in place"));
    // the bytes lie in the program itself, valid for as long as it runs
    const QByteArray stored = QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                                      qsizetype(resource.size()));
    // Proves the length and header before a QImage is laid over the bytes, since QImage cannot
    // tell how long the buffer is.
    checkBitmap(name, stored, format);
    // No palette is skipped because the cover has none: the pixels start at byte 54.
    const uchar* pixels = resource.data() + PictureFormat::FileHeaderBytes + PictureFormat::InfoHeaderBytes;
    // The row length is passed because stored rows are padded: 617 * 3 = 1851 bytes take up 1852.
    QImage rows(pixels, format.width, format.height, format.rowBytes(), QImage::Format_BGR888);
    if (rows.isNull())
        throw AssetError(name, QStringLiteral("no memory for %1x%2 pixels").arg(format.width).arg(format.height));
    rows.setDotsPerMeterX(readSigned32(stored, PictureFormat::FileHeaderBytes + 24));
    rows.setDotsPerMeterY(readSigned32(stored, PictureFormat::FileHeaderBytes + 28));
    return rows;
}

QImage AssetStore::aboutPicture()
{
    return decodeEmbedded(QStringLiteral("ABOUT"), false);
}

QIcon AssetStore::mainIcon()
{
    QResource resource;
    locate(resource, QStringLiteral("MAINICON"), QStringLiteral("MAINICON.ico"));
    // The buffer reads from this array and the reader from the buffer, so both have to live until
    // read() is done.
    QByteArray bytes = resource.uncompressedData();
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "ICO");
    QImage image = reader.read();
    // The size is tested after this, and both tests come before the picture is moved into its
    // pixmap, which leaves it empty.
    if (image.isNull())
        throw AssetError(QStringLiteral("MAINICON"), QStringLiteral("the icon reader cannot decode it: %1").arg(reader.errorString()));
    if (image.width() != AssetCatalogue::IconSize || image.height() != AssetCatalogue::IconSize)
        throw AssetError(QStringLiteral("MAINICON"), QStringLiteral("%1x%2 pixels, expected 32x32").arg(image.width()).arg(image.height()));
    QIcon icon(QPixmap::fromImage(std::move(image)));
    // Sizes up to 32 are served by MAINICON. A larger one adds its own file, so 48 loads
    // ICON48.png, and a single missing or wrongly sized file fails the whole icon.
    for (const int size : AssetCatalogue::IconRenderSizes) {
        if (size <= AssetCatalogue::IconSize)
            continue;
        const QString name = QStringLiteral("ICON%1").arg(size);
        QImage large;
        locate(resource, name, name + QStringLiteral(".png"));
        const bool read = large.loadFromData(resource.uncompressedData(), "PNG");
        if (!read || large.width() != size || large.height() != size)
            throw AssetError(name, QStringLiteral("not a %1x%1 PNG picture").arg(size));
        // converted in place: the decoded picture is not needed beside its pixmap
        icon.addPixmap(QPixmap::fromImage(std::move(large)));
    }
    return icon;
}

// Pixels of work outside the fuzzy picture stay as they are, and whatever sticks out of work is
// clipped.
void AssetStore::drawObscuredPicture(QImage& work, const QImage& fuzzy)
{
    const QImage colours = fuzzy.convertToFormat(QImage::Format_RGB32);
    if (work.isNull()) {
        work = colours;
        return;
    }
    // Has to happen before the painter is opened, because the conversion replaces the picture the
    // painter would be drawing on.
    if (work.format() != QImage::Format_RGB32)
        work = work.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&work);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, colours);
}
