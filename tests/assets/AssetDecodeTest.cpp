// Stored bitmaps are checked against the catalogue before decoding: damage gives an AssetError.
#include "assets/AssetError.h"
#include "assets/AssetStore.h"
#include "assets/LittleEndian.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace {

using LittleEndian::write16;
using LittleEndian::write32;

// One edit that spoils a stored picture. The suite below runs the same test body once per entry,
// so a new kind of damage needs just a new entry there.
struct Damage
{
    // Also becomes the test's name once its punctuation is replaced, so two entries must still
    // differ after that.
    const char* what;
    const char* picture;
    std::function<void(QByteArray&)> apply;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Damage. Without it a failure prints the parameter as raw bytes.
void PrintTo(const Damage& d, std::ostream* os)
{
    *os << d.picture << ", " << d.what;
}

} // namespace

class DamagedBitmaps : public ::testing::TestWithParam<Damage>
{
};

TEST_P(DamagedBitmaps, AreRejectedWithAnErrorNamingThePicture)
{
    const Damage& damage = GetParam();
    const QString name = QString::fromLatin1(damage.picture);
    // QByteArray copies on write, so the damage below changes this test's bytes and not the ones
    // the store holds.
    QByteArray bytes = AssetStore::storedPicture(name);
    // Proves that the picture decodes before the edit, so the rejection below can come only from
    // the damage.
    ASSERT_FALSE(AssetStore::decodePicture(name, bytes).isNull()) << "undamaged it decodes";
    damage.apply(bytes);
    try {
        AssetStore::decodePicture(name, bytes);
        FAIL() << "accepted";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.asset(), name);
        EXPECT_FALSE(e.problem().isEmpty());
        EXPECT_NE(std::string(e.what()).find(damage.picture), std::string::npos) << e.what();
    }
}

// Offsets count from the 40-byte info header: 0 its size, 4 width, 8 height, 14 bits per pixel, 16
// compression, 20 pixel bytes, 32 colours used. Cover and About carry a 14-byte file header in
// front, hence the offsets 0, 2 and 10 for Cover. Chopping 1800 bytes removes one row of 600
// pixels at 3 bytes. Byte 40 + 4 * 100 + 2 is the red of palette entry 100; at 99 it no longer
// equals its blue and green.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, DamagedBitmaps,
    ::testing::Values(
        Damage{"empty", "Clear3", [](QByteArray& b) { b.clear(); }},
        Damage{"shorter than a header", "Fuzzy12", [](QByteArray& b) { b.truncate(30); }},
        Damage{"last row cut off", "Clear3", [](QByteArray& b) { b.chop(1800); }},
        Damage{"one byte short", "Top", [](QByteArray& b) { b.chop(1); }},
        Damage{"trailing bytes", "Fuzzy12", [](QByteArray& b) { b.append(16, '\0'); }},
        Damage{"wrong width", "Clear3", [](QByteArray& b) { write32(b, 4, 601); }},
        Damage{"top-down rows", "Clear3", [](QByteArray& b) { write32(b, 8, quint32(-480)); }},
        Damage{"wrong depth", "Left", [](QByteArray& b) { write16(b, 14, 32); }},
        Damage{"compressed", "Fuzzy12", [](QByteArray& b) { write32(b, 16, 1); }},
        Damage{"old-style header", "Right", [](QByteArray& b) { write32(b, 0, 12); }},
        Damage{"pixel byte count", "Bottom", [](QByteArray& b) { write32(b, 20, 10801); }},
        Damage{"colour count", "Fuzzy47", [](QByteArray& b) { write32(b, 32, 16); }},
        Damage{"palette not grey", "Fuzzy47", [](QByteArray& b) { b[40 + 4 * 100 + 2] = char(99); }},
        Damage{"palette on a 24-bit picture", "Clear7", [](QByteArray& b) { write32(b, 32, 256); }},
        Damage{"cover not a bitmap file", "Cover", [](QByteArray& b) { b[0] = 'X'; }},
        Damage{"cover file size", "Cover", [](QByteArray& b) { write32(b, 2, 1000); }},
        Damage{"cover pixel offset", "Cover", [](QByteArray& b) { write32(b, 10, 1078); }},
        Damage{"about truncated", "About", [](QByteArray& b) { b.truncate(b.size() / 2); }}),
    [](const ::testing::TestParamInfo<Damage>& info) {
        // GoogleTest accepts only letters, digits and underscores here: "one byte short" becomes
        // one_byte_short. The cast is needed because isalnum is undefined for negative char
        // values.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(DecodePicture, RejectsBytesUnderANameOutsideTheCatalogue)
{
    // These bytes are valid for Clear1, so only the name can cause the rejection. Fuzzy11 is a
    // known name, but its picture has 8 bits per pixel and 289064 bytes, not 24 bits and 864040.
    const QByteArray bytes = AssetStore::storedPicture(QStringLiteral("Clear1"));
    EXPECT_THROW(AssetStore::decodePicture(QStringLiteral("Clear9"), bytes), AssetError);
    EXPECT_THROW(AssetStore::decodePicture(QStringLiteral("Fuzzy11"), bytes), AssetError) << "a clear picture is not an obscured one";
}

TEST(DecodePicture, GarbageOfTheRightLengthIsRejected)
{
    // 40 bytes of header, 1024 of palette and 600 * 480 of pixels, so a check of the length alone
    // would let this through. The product below is unsigned because it passes the int range:
    // 289063 * 7919 is about 2.29 billion.
    QByteArray noise(289064, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((unsigned(i) * 7919u) >> 3);
    EXPECT_THROW(AssetStore::decodePicture(QStringLiteral("Fuzzy11"), noise), AssetError);
}

// The store reads the checked rows itself; Qt's bitmap reader is the reference for what they mean
// (bottom-up rows, padding, colour order, the grey palette), down to the last pixel.
TEST(DecodePicture, GivesWhatQtsBitmapReaderGivesForEveryKindOfPicture)
{
    // Covers both storage forms, whole files and bare bitmaps, and both depths, 24 bits and 8 bits
    // with a palette.
    for (const char* name : {"Cover", "About", "Clear1", "Clear7", "Fuzzy11", "Fuzzy47", "Top", "Right"}) {
        const QString n = QString::fromLatin1(name);
        const QByteArray stored = AssetStore::storedPicture(n);
        QByteArray file = stored;
        if (!stored.startsWith("BM")) {
            // a bare DIB: the reader wants the file header in front
            QByteArray header(14, '\0');
            header[0] = 'B';
            header[1] = 'M';
            // The file size counts these 14 bytes too. The four reserved bytes after it stay zero.
            write32(header, 2, quint32(14 + stored.size()));
            const quint32 palette = stored.at(14) == 8 ? 1024 : 0; // bits per pixel, low byte
            // Pixels start after both headers and the palette: at 54 for 24 bits, at 1078 for 8
            // bits with 256 entries of 4 bytes.
            write32(header, 10, 14 + 40 + palette);
            file = header + stored;
        }
        QImage expected;
        ASSERT_TRUE(expected.loadFromData(file, "BMP")) << name;
        const QImage decoded = AssetStore::decodePicture(n, stored);
        // Format, colours and resolution are compared on their own so that a failure says which
        // one differs. QImage equality also leaves the resolution out, so the last line would miss
        // it.
        EXPECT_EQ(decoded.format(), expected.format()) << name;
        EXPECT_EQ(decoded.colorTable(), expected.colorTable()) << name;
        EXPECT_EQ(decoded.dotsPerMeterX(), expected.dotsPerMeterX()) << name;
        EXPECT_TRUE(decoded == expected) << name << ": the pixels differ";
    }
}

// The cover is kept as stored (blue-green-red), the other pictures as the reader gives them; the
// bytes read in place give the same pixels every time.
TEST(DecodePicture, PicturesReadInPlaceDecodeAlikeEveryTime)
{
    // decodePicture gives RGB32 and coverPicture BGR888. Images of different formats never compare
    // equal, which is why the cover is converted below.
    const QImage reference = AssetStore::decodePicture(QStringLiteral("Cover"), AssetStore::storedPicture(QStringLiteral("Cover")));
    // The second round would differ if the first had changed the shared bytes.
    for (int round = 0; round < 2; ++round) {
        const QImage cover = AssetStore::coverPicture();
        EXPECT_EQ(cover.format(), QImage::Format_BGR888) << "round " << round;
        EXPECT_TRUE(cover.convertToFormat(QImage::Format_RGB32) == reference) << "round " << round << ": the pixels differ";
        const QImage about = AssetStore::aboutPicture();
        EXPECT_TRUE(about == AssetStore::decodePicture(QStringLiteral("About"), AssetStore::storedPicture(QStringLiteral("About"))))
            << "round " << round;
        EXPECT_TRUE(AssetStore::picture(QStringLiteral("Top")) == AssetStore::decodePicture(QStringLiteral("Top"), AssetStore::storedPicture(QStringLiteral("Top"))))
            << "round " << round;
    }
}

// The cover's rows are the stored bytes themselves, bottom row first: turned the right way up they
// are the decoded picture, and no copy of them is made.
TEST(DecodePicture, CoverRowsAreTheStoredBytesInPlace)
{
    const QByteArray stored = AssetStore::storedPicture(QStringLiteral("Cover"));
    const QImage decoded = AssetStore::decodePicture(QStringLiteral("Cover"), stored);
    const QImage rows = AssetStore::coverRows();
    ASSERT_EQ(rows.size(), QSize(617, 497));
    EXPECT_EQ(rows.format(), QImage::Format_BGR888);
    // 617 pixels take 1851 bytes, padded to the next multiple of 4.
    EXPECT_EQ(rows.bytesPerLine(), 1852);
    EXPECT_EQ(rows.dotsPerMeterX(), decoded.dotsPerMeterX());
    EXPECT_EQ(rows.dotsPerMeterY(), decoded.dotsPerMeterY());
    // constBits and constData do not detach; bits or data could make a copy and break the
    // comparison. The casts make the two pointer types comparable, and the pixels start after 14 +
    // 40 header bytes.
    EXPECT_EQ(static_cast<const void*>(rows.constBits()), static_cast<const void*>(stored.constData() + 14 + 40))
        << "the rows are a copy";
    EXPECT_TRUE(rows.mirrored().convertToFormat(QImage::Format_RGB32) == decoded) << "the pixels differ";
}
