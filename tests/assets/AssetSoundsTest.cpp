// The three sounds: RIFF layout, sample counts, character, and rejection of damaged files.
#include "assets/AssetError.h"
#include "assets/AssetStore.h"
#include "assets/LittleEndian.h"
#include "assets/SdlSoundPlayer.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// Where a chunk lies in the file, without a copy of its body. The size is what the chunk's header
// claims and may reach beyond the end of the file.
struct Chunk
{
    QByteArray id;
    int offset; // of the chunk's body
    int size;
};

quint32 field32(const QByteArray& bytes, int offset) { return LittleEndian::read32(bytes, offset); }
quint16 field16(const QByteArray& bytes, int offset) { return LittleEndian::read16(bytes, offset); }

// the chunks after "WAVE", walked by their sizes
std::vector<Chunk> chunksOf(const QByteArray& wav)
{
    // The walk starts at 12, after "RIFF", the size and "WAVE", and goes on while a whole 8-byte
    // chunk header still fits.
    std::vector<Chunk> chunks;
    // a size that does not move the walk forward (or past int) ends it
    for (qint64 at = 12; at + 8 <= wav.size();) {
        // 64 bits wide, so a claimed size near 4 GB cannot overflow when added to the position.
        const qint64 size = field32(wav, int(at) + 4);
        chunks.push_back({wav.mid(int(at), 4), int(at) + 8, int(std::min<qint64>(size, std::numeric_limits<int>::max()))});
        // A body of odd length is followed by one byte of padding that its size does not count: a
        // body of 8965 bytes moves the walk on by 8974.
        at += 8 + size + (size % 2);
    }
    return chunks;
}

// The id must have at least four characters, as exactly four are read. The size written is that of
// the body alone, so 17 bytes give a chunk of 8 + 17 + 1 = 26.
QByteArray chunk(const char* id, const QByteArray& body)
{
    QByteArray out(id, 4);
    LittleEndian::append32(out, int(body.size()));
    out += body;
    if (body.size() % 2)
        out.append('\0');
    return out;
}

void put32(QByteArray& bytes, int offset, quint32 value)
{
    // data() detaches a shared array first, so a copy can be changed while the one it came from
    // stays intact. The caller must keep offset + 4 within the array.
    qToLittleEndian<quint32>(value, bytes.data() + offset);
}

void put16(QByteArray& bytes, int offset, quint16 value)
{
    qToLittleEndian<quint16>(value, bytes.data() + offset);
}

// deviation from silence (128) of each sample
std::vector<int> deviations(const QByteArray& samples)
{
    std::vector<int> out;
    // Goes through uchar because char may be signed: byte 255 has to give 127, not -129.
    for (char c : samples)
        out.push_back(int(uchar(c)) - 128);
    return out;
}

// crossings of the silence line per second over [from, to) seconds
double crossingRate(const std::vector<int>& wave, double from, double to)
{
    // Times become sample positions at 22050 samples a second. They are not checked against the
    // length, so the caller has to keep the end inside the wave.
    const int begin = int(from * 22050);
    const int end = int(to * 22050);
    int crossings = 0;
    // Each sample is compared with the one before it, hence the start at begin + 1. Silence counts
    // as positive, so a wave going from 0 to above 0 makes no crossing.
    for (int i = begin + 1; i < end; ++i)
        if ((wave[i - 1] < 0) != (wave[i] < 0))
            ++crossings;
    return crossings / (to - from);
}

// Expected layout of one sound. The chunk ids are in file order, and the test relies on "fact" and
// "data" being the last two.
struct SoundLayout
{
    const char* name;
    int samples;
    std::vector<QByteArray> chunkIds;
};

void PrintTo(const SoundLayout& s, std::ostream* os)
{
    *os << s.name;
}

} // namespace

class SoundFiles : public ::testing::TestWithParam<SoundLayout>
{
};

TEST_P(SoundFiles, HaveTheCataloguedRiffLayout)
{
    const SoundLayout& expected = GetParam();
    const QByteArray wav = AssetStore::soundData(QString::fromLatin1(expected.name));
    ASSERT_GE(wav.size(), 12);
    EXPECT_EQ(wav.left(4), QByteArray("RIFF"));
    // The RIFF size leaves out its own four bytes and the four of "RIFF".
    EXPECT_EQ(int(field32(wav, 4)), wav.size() - 8);
    EXPECT_EQ(wav.mid(8, 4), QByteArray("WAVE"));

    const std::vector<Chunk> chunks = chunksOf(wav);
    std::vector<QByteArray> ids;
    for (const Chunk& c : chunks)
        ids.push_back(c.id);
    // Fatal on a mismatch, because the lines below take the first, the last and the last but one
    // chunk.
    ASSERT_EQ(ids, expected.chunkIds);

    const Chunk& format = chunks.front();
    EXPECT_EQ(format.size, 18);
    EXPECT_EQ(field16(wav, format.offset + 0), 1);      // PCM
    EXPECT_EQ(field16(wav, format.offset + 2), 1);      // mono
    EXPECT_EQ(field32(wav, format.offset + 4), 22050u);
    // Bytes per second, equal to the sample rate since one mono sample of 8 bits is one byte.
    EXPECT_EQ(field32(wav, format.offset + 8), 22050u);
    EXPECT_EQ(field16(wav, format.offset + 12), 1);
    EXPECT_EQ(field16(wav, format.offset + 14), 8);
    EXPECT_EQ(field16(wav, format.offset + 16), 0);     // extra size

    // Counted from the end, as Sound1 has a "PAD " chunk in front of it and the other two sounds
    // do not.
    const Chunk& fact = chunks[chunks.size() - 2];
    EXPECT_EQ(fact.size, 4);
    EXPECT_EQ(int(field32(wav, fact.offset)), expected.samples);
    EXPECT_EQ(chunks.back().size, expected.samples);
    // Nothing may follow the samples but the padding byte, which sound2 has because 8965 is odd.
    EXPECT_EQ(chunks.back().offset + expected.samples + expected.samples % 2, wav.size());

    const QByteArray samples = SdlSoundPlayer::decodeSound(QString::fromLatin1(expected.name), wav);
    EXPECT_EQ(samples.size(), expected.samples);
    // The decoded samples are the body of the data chunk unchanged and without its padding byte.
    EXPECT_EQ(samples, wav.mid(chunks.back().offset, expected.samples));
}

// The names are spelt in different letter case on purpose: the lookup has to find them anyway. The
// test names come from the index and so stay uniform.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, SoundFiles,
    ::testing::Values(SoundLayout{"Sound1", 6690, {"fmt ", "PAD ", "fact", "data"}},
                      SoundLayout{"sound2", 8965, {"fmt ", "fact", "data"}},
                      SoundLayout{"SOUND3", 28770, {"fmt ", "fact", "data"}}),
    [](const ::testing::TestParamInfo<SoundLayout>& info) { return std::string("Sound") + std::to_string(info.index + 1); });

TEST(SoundFiles, PadChunkOfTheKnockHasItsSize)
{
    const QByteArray wav = AssetStore::soundData(QStringLiteral("Sound1"));
    // Index 1 is the "PAD " chunk, between "fmt " and "fact".
    EXPECT_EQ(chunksOf(wav)[1].size, 4044);
}

TEST(SoundCharacter, KnockIsLoudAndDiesAwayAfterAFifthOfASecond)
{
    const auto wave = deviations(SdlSoundPlayer::decodeSound(QStringLiteral("Sound1"), AssetStore::soundData(QStringLiteral("Sound1"))));
    // Compared by absolute value, as the loudest sample may lie below the silence line.
    const auto loudest = std::max_element(wave.begin(), wave.end(), [](int a, int b) { return std::abs(a) < std::abs(b); });
    EXPECT_GE(std::abs(*loudest), 127) << "reaches full scale";
    // 1102 samples, the first 50 ms.
    EXPECT_LT(std::distance(wave.begin(), loudest), 22050 / 20) << "at its start";
    // Stops at the end of the wave: 6690 samples last about 0.303 s, and the last window asked for
    // runs to 0.31 s.
    auto loudest_in = [&](double from, double to) {
        int peak = 0;
        for (std::size_t i = std::size_t(from * 22050); i < std::min(wave.size(), std::size_t(to * 22050)); ++i)
            peak = std::max(peak, std::abs(wave[i]));
        return peak;
    };
    // the envelope falls step by step and is still heard until shortly before 0.2 s
    int previous = 128;
    for (double t = 0.0; t < 0.2; t += 0.04) {
        const int peak = loudest_in(t, t + 0.04);
        // The start value of 128 only lets the first window pass if its peak is at most 127.
        EXPECT_LT(peak, previous) << "dies away at " << t << " s";
        previous = peak;
    }
    EXPECT_GE(loudest_in(0.14, 0.18), 6) << "still heard at 0.15 s";
    EXPECT_LE(loudest_in(0.21, 0.31), 1) << "silent after 0.2 s";
    // noisy: many more crossings than a low tone alone would make
    EXPECT_GT(crossingRate(wave, 0.0, 0.05), 1000.0);
}

TEST(SoundCharacter, SwishPeaksAtAboutHalfScale)
{
    const auto wave = deviations(SdlSoundPlayer::decodeSound(QStringLiteral("Sound2"), AssetStore::soundData(QStringLiteral("Sound2"))));
    int peak = 0;
    for (int v : wave)
        peak = std::max(peak, std::abs(v));
    // Half of the full scale of 128 is 64; ten steps either way are allowed.
    EXPECT_GE(peak, 54);
    EXPECT_LE(peak, 74);
    EXPECT_GT(crossingRate(wave, 0.1, 0.3), 1500.0) << "noise, not a tone";
}

TEST(SoundCharacter, WhistleGlidesUpFromAbout300HzToAbout5kHzWhileFading)
{
    const auto wave = deviations(SdlSoundPlayer::decodeSound(QStringLiteral("Sound3"), AssetStore::soundData(QStringLiteral("Sound3"))));
    // a tone crosses the silence line twice per period
    // "about" 300 Hz and 5 kHz: within a fifth of either, measured over its first and last 50 ms
    const double start = crossingRate(wave, 0.0, 0.05) / 2.0;
    // The sound lasts 28770 / 22050, about 1.305 s, so this window still ends inside it.
    const double end = crossingRate(wave, 1.25, 1.30) / 2.0;
    EXPECT_NEAR(start, 300.0, 60.0);
    EXPECT_NEAR(end, 5000.0, 1000.0);
    double previous = 0.0;
    // Ten windows of 50 ms, one every 125 ms. Each must have a higher rate than the one before, so
    // a glide that pauses or dips fails.
    for (double t = 0.0; t < 1.25; t += 0.125) {
        const double rate = crossingRate(wave, t, t + 0.05);
        EXPECT_GT(rate, previous) << "pitch rises at " << t << " s";
        previous = rate;
    }
    auto loudness = [&](double from, double to) {
        int peak = 0;
        for (int i = int(from * 22050); i < int(to * 22050); ++i)
            peak = std::max(peak, std::abs(wave[std::size_t(i)]));
        return peak;
    };
    EXPECT_GT(loudness(0.05, 0.25), 2 * loudness(1.0, 1.25));
}

// --- damaged sounds --------------------------------------------------------------------------

class SoundDecoding : public ::testing::Test
{
protected:
    // GoogleTest makes a new fixture for each test, so each one starts from the undamaged sound.
    QByteArray swish = AssetStore::soundData(QStringLiteral("Sound2"));

    // Records a failure without ending the test, so the remaining kinds of damage are still tried.
    // The error has to carry the sound's name both as a field and in its text.
    void expectRejected(const QByteArray& wav, const char* what)
    {
        try {
            SdlSoundPlayer::decodeSound(QStringLiteral("Sound2"), wav);
            ADD_FAILURE() << what << ": accepted";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.asset(), QStringLiteral("Sound2")) << what;
            EXPECT_NE(std::string(e.what()).find("Sound2"), std::string::npos) << what << ": " << e.what();
        }
    }
};

TEST_F(SoundDecoding, DamagedFilesAreRejected)
{
    expectRejected(QByteArray(), "empty");
    // The format chunk runs from byte 12 to byte 38, with 8 bytes of header and 18 of body.
    expectRejected(swish.left(30), "cut inside the format chunk");
    expectRejected(swish.left(swish.size() / 2), "cut inside the samples");

    QByteArray notRiff = swish;
    notRiff.replace(0, 4, "RIFX");
    expectRejected(notRiff, "not RIFF");

    QByteArray stereo = swish;
    // 12 bytes of RIFF header, 8 of chunk header, then the channel count at byte 2 of the body.
    put16(stereo, 12 + 8 + 2, 2);
    expectRejected(stereo, "two channels");

    QByteArray rate = swish;
    put32(rate, 12 + 8 + 4, 44100);
    // The byte rate is changed along with the sample rate, so the header agrees with itself and
    // the rate alone is at fault.
    put32(rate, 12 + 8 + 8, 44100);
    expectRejected(rate, "44.1 kHz");

    QByteArray wide = swish;
    // Bytes per sample, bits and byte rate (22050 * 2) change together, which leaves the width as
    // the reason for the rejection.
    put16(wide, 12 + 8 + 12, 2);
    put16(wide, 12 + 8 + 14, 16);
    put32(wide, 12 + 8 + 8, 44100);
    expectRejected(wide, "16 bits");

    QByteArray shorter = swish;
    const Chunk data = chunksOf(swish).back();
    // The chunk's size field is the four bytes before its body. With the cut and the new RIFF size
    // the file is consistent again, and only the catalogue's count of 8965 speaks against it.
    put32(shorter, data.offset - 4, 8000);
    shorter.truncate(data.offset + 8000);
    put32(shorter, 4, quint32(shorter.size() - 8));
    expectRejected(shorter, "fewer samples than the catalogue's");

    QByteArray longer = swish;
    put32(longer, data.offset - 4, 100000);
    expectRejected(longer, "data chunk larger than the file");

    // a short file whose data chunk claims 2 GB: refused before anything of that size is reserved
    QByteArray huge = swish.left(data.offset + 40);
    // The value is above the largest int and would be negative if read as signed. The message must
    // show it as 2155970565.
    put32(huge, data.offset - 4, 0x80818005u);
    expectRejected(huge, "data chunk claiming 2 GB");
    // Called again only to read the message; the line above has already checked that an error is
    // raised.
    try {
        SdlSoundPlayer::decodeSound(QStringLiteral("Sound2"), huge);
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("2155970565"), std::string::npos) << e.what();
    }

    // Cuts 8 bytes before the samples so that the chunk's header goes too, and the RIFF size is
    // then set to match.
    QByteArray noData = swish.left(data.offset - 8);
    put32(noData, 4, quint32(noData.size() - 8));
    expectRejected(noData, "no data chunk");
}

TEST_F(SoundDecoding, UnknownChunksAreSkipped)
{
    const auto chunks = chunksOf(swish);
    QByteArray withExtra = swish.left(chunks[1].offset - 8); // up to "fact"
    // The length is given because the text contains zero bytes and would otherwise end at the
    // first. Both added bodies, 17 and 7 bytes, are odd, so their padding has to be skipped as
    // well.
    withExtra += chunk("LIST", QByteArray("INFOISFT\x05\0\0\0made\0", 17));
    withExtra += swish.mid(chunks[1].offset - 8);
    // Placed after the samples, so a chunk behind "data" must be tolerated too.
    withExtra += chunk("junk", QByteArray(7, 'x'));
    put32(withExtra, 4, quint32(withExtra.size() - 8));
    const QByteArray expected = swish.mid(chunks.back().offset, chunks.back().size);
    EXPECT_EQ(SdlSoundPlayer::decodeSound(QStringLiteral("Sound2"), withExtra), expected);
}

TEST(SoundLookup, UnknownSoundNamesRaiseAnError)
{
    EXPECT_THROW(AssetStore::soundData(QStringLiteral("Sound4")), AssetError);
    // Clear1 is a picture's name, and pictures are not found through the sound lookup.
    EXPECT_THROW(AssetStore::soundData(QStringLiteral("Clear1")), AssetError);
    // The bytes are a valid sound here, so the unknown name alone causes the error. In the next
    // check both name and file are valid, but 8965 samples are not the 6690 of Sound1.
    EXPECT_THROW(SdlSoundPlayer::decodeSound(QStringLiteral("Sound0"), AssetStore::soundData(QStringLiteral("Sound1"))), AssetError);
    EXPECT_THROW(SdlSoundPlayer::decodeSound(QStringLiteral("Sound1"), AssetStore::soundData(QStringLiteral("Sound2"))), AssetError)
        << "a sound of another length is not Sound1";
}
