// The sound player: on SDL's dummy driver (asynchronous play, restart and replacement, the idle
// device paused and closed), and on a fake output that can hold its open and close as a sound
// server that does not answer would, fail, or be lost.
#include "assets/AssetStore.h"
#include "assets/SdlSoundPlayer.h"
#include "tests/assets/FakeSoundOutput.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// play() and the like return within this; a wait for a sound server takes far longer
constexpr qint64 AtOnceMs = 50;

// Returns how long the call took on a monotonic clock, in whole milliseconds. The tests compare it
// with AtOnceMs to show that a call does not block, and one test times the destruction of a player
// with it.
qint64 msTaken(const std::function<void()>& call)
{
    QElapsedTimer timer;
    timer.start();
    call();
    return timer.elapsed();
}

} // namespace

// Each test gets its own player, built with the default constructor, so no sound, count or error
// carries over from one test to the next.
class SdlSoundPlayerTest : public ::testing::Test
{
protected:
    SdlSoundPlayer player;

    // lets the dummy device take samples until `samples` of the current sound are played
    bool playedAtLeast(int samples)
    {
        // qWaitFor processes events while it polls, and gives up after 5 seconds. The position
        // stops at the length of the sound, so `samples` must not exceed it: 3000 is reached in
        // Sound2 (8965 samples), but would never be passed by a shorter sound.
        return QTest::qWaitFor([&] { return player.position() >= samples; }, 5000);
    }
};

TEST_F(SdlSoundPlayerTest, OpensADeviceOnTheDummyDriver)
{
    // The default constructor has the device open already, before any sound is asked for;
    // Open::Later, tested below, does not.
    EXPECT_TRUE(player.hasDevice()) << player.lastError().toStdString();
    EXPECT_EQ(player.driverName(), QStringLiteral("dummy"));
    EXPECT_TRUE(player.currentSound().isEmpty());
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(SdlSoundPlayerTest, PlayReturnsWhileTheSoundIsStillPlaying)
{
    player.play(QStringLiteral("Sound3"));
    // The current sound is reported under its upper-case name, whatever the case of the request.
    EXPECT_EQ(player.currentSound(), QStringLiteral("SOUND3"));
    EXPECT_EQ(player.length(), 28770);
    EXPECT_TRUE(player.isPlaying());
    // A play() that waited for the sound would return with the position at 28770. Being below half
    // of that, 14385, leaves room for a slow machine and still tells the two apart.
    EXPECT_LT(player.position(), player.length() / 2);
}

TEST_F(SdlSoundPlayerTest, ASoundPlaysThroughToItsEnd)
{
    player.play(QStringLiteral("Sound1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.isPlaying(); }, 5000));
    // The position stays at the length once the sound has ended; it does not go back to 0. Sound1
    // has 6690 samples.
    EXPECT_EQ(player.position(), 6690);
    EXPECT_EQ(player.droppedCount(), 0);
}

TEST_F(SdlSoundPlayerTest, TheDeviceRunsOnlyWhileASoundPlays)
{
    // The device is open but paused here: having a device and running it are separate states.
    EXPECT_FALSE(player.deviceRunning());
    player.play(QStringLiteral("Sound1"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.deviceRunning(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.isPlaying(); }, 5000));
    // The pause may come a little after the last sample, so it is waited for and not read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player.deviceRunning(); }, 2000));
    // and a later sound starts it again
    player.play(QStringLiteral("Sound2"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.deviceRunning(); }, 2000));
}

TEST_F(SdlSoundPlayerTest, ASilentDeviceIsClosedAndTheNextSoundOpensItAgain)
{
    // 300 ms of silence instead of the default keeps the test short; the wait for the closing
    // below allows ten times as much.
    player.setCloseAfterSilence(300);
    player.play(QStringLiteral("Sound1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.isPlaying(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player.hasDevice(); }, 3000));
    player.play(QStringLiteral("Sound2"));
    // Both are needed: the device has to be opened again and also set going, which happens after
    // play() has returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.hasDevice() && player.deviceRunning(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.isPlaying(); }, 5000));
    EXPECT_EQ(player.currentSound(), QStringLiteral("SOUND2"));
    EXPECT_EQ(player.position(), player.length()) << "played through, not dropped";
    EXPECT_EQ(player.droppedCount(), 0);
}

TEST(SdlSoundPlayerOpening, ALaterOpenHappensAtTheFirstPlay)
{
    SdlSoundPlayer later(SdlSoundPlayer::Open::Later);
    // Nothing may be opened by the constructor in this mode; the first play() asks for the open,
    // and the device turns up some time later.
    EXPECT_FALSE(later.hasDevice());
    later.play(QStringLiteral("Sound2"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return later.hasDevice(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !later.isPlaying(); }, 5000));
    EXPECT_EQ(later.position(), 8965) << "the first sound plays, it is not lost to the open";
}

TEST_F(SdlSoundPlayerTest, StartingTheSameSoundAgainRestartsItFromItsBeginning)
{
    player.play(QStringLiteral("Sound2"));
    ASSERT_TRUE(playedAtLeast(3000));
    // At least 3000 by now, so a restarted sound read straight after play() lies clearly below it,
    // while one that went on would not.
    const int before = player.position();
    // Written in lower case on purpose: it must be found as the same sound.
    player.play(QStringLiteral("sound2"));
    EXPECT_LT(player.position(), before);
    EXPECT_EQ(player.currentSound(), QStringLiteral("SOUND2"));
    EXPECT_EQ(player.length(), 8965) << "one sound, not two overlapping";
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(SdlSoundPlayerTest, ANewSoundReplacesThePlayingOne)
{
    player.play(QStringLiteral("Sound3"));
    ASSERT_TRUE(playedAtLeast(3000));
    const int before = player.position();
    player.play(QStringLiteral("Sound1"));
    EXPECT_EQ(player.currentSound(), QStringLiteral("SOUND1"));
    EXPECT_EQ(player.length(), 6690);
    // The position counts within the new sound, so it starts again from 0 and does not continue
    // from the 3000 or more of Sound3.
    EXPECT_LT(player.position(), before);
}

TEST_F(SdlSoundPlayerTest, AnUnknownSoundIsDroppedAndThePlayingOneGoesOn)
{
    player.play(QStringLiteral("Sound3"));
    player.play(QStringLiteral("Sound9"));
    EXPECT_EQ(player.currentSound(), QStringLiteral("SOUND3"));
    EXPECT_TRUE(player.isPlaying());
    // The error quotes the name as it was asked for, not in upper case.
    EXPECT_TRUE(player.lastError().contains(QStringLiteral("Sound9"))) << player.lastError().toStdString();
}

TEST(SdlSoundPlayerLifetime, PlayersCanFollowEachOther)
{
    // Each player is destroyed while its sound has barely begun, and the next one must still get a
    // device.
    for (int i = 0; i < 3; ++i) {
        SdlSoundPlayer player;
        player.play(QStringLiteral("Sound2"));
        EXPECT_TRUE(player.hasDevice());
    }
}

// 8-bit silence is 128 and 16-bit silence 0: the device gets 16-bit samples, so whatever a
// server pads the stream with when it closes is silence too
TEST(SdlSoundPlayerSamples, EightBitSamplesWidenAroundSilence)
{
    // The rule is (in - 128) * 256: 255 gives 127 * 256 = 32512, 0 gives -128 * 256 = -32768, and
    // 129 gives 256, one 8-bit step.
    const struct {
        unsigned char in;
        std::int16_t out;
    } cases[] = {{128, 0}, {0, -32768}, {255, 32512}, {129, 256}, {127, -256}};
    QByteArray bytes;
    for (const auto& c : cases)
        bytes.append(char(c.in));
    const QVector<std::int16_t> wide = SdlSoundPlayer::widen(bytes);
    // Stops the test on a mismatch, because the loop below uses the index of `wide` to read
    // `cases`.
    ASSERT_EQ(wide.size(), bytes.size());
    for (int i = 0; i < wide.size(); ++i)
        EXPECT_EQ(wide[i], cases[i].out) << "8-bit " << int(cases[i].in);
}

// The test and the output inside the player share one state, so the test can hold, fail or inspect
// the output after the player has taken it over. Open::Later lets a test set these switches before
// the first open.
class FakeOutputTest : public ::testing::Test
{
protected:
    // Must stay declared before `player`, whose initializer passes it to the fake output.
    std::shared_ptr<FakeOutputState> state = std::make_shared<FakeOutputState>();
    std::unique_ptr<SdlSoundPlayer> player
        = std::make_unique<SdlSoundPlayer>(SdlSoundPlayer::Open::Later, std::make_unique<FakeSoundOutput>(state));

    void TearDown() override
    {
        // Released before the player goes, so that its end does not have to wait for an open or
        // close that a test left held.
        state->release();
        player.reset();
    }
    // Waits until the player has set the output running, which it does after the open; false after
    // 5 seconds.
    bool running()
    {
        return state->waitFor([&] { return state->running; });
    }
    // the samples of the stored sound, as the device should get them
    static QVector<std::int16_t> wave(const char* name)
    {
        // The expected samples come from the player's own decoding and widening, so these tests
        // check what reaches the device and when, not the decoding itself.
        return SdlSoundPlayer::widen(SdlSoundPlayer::decodeSound(QString::fromLatin1(name),
                                                                 AssetStore::soundData(QString::fromLatin1(name))));
    }
    static bool starts(const std::vector<std::int16_t>& got, const QVector<std::int16_t>& sound)
    {
        // An empty pull, as from a closed device, must not count as a match, and the size check
        // keeps std::equal within the sound.
        return got.size() <= std::size_t(sound.size()) && !got.empty()
               && std::equal(got.begin(), got.end(), sound.begin());
    }
};

TEST_F(FakeOutputTest, PlayReturnsAtOnceWhileTheServerDoesNotAnswerAndTheLateSoundIsDropped)
{
    state->holdOpen = true;
    EXPECT_LT(msTaken([&] { player->play(QStringLiteral("Sound2")); }), AtOnceMs);
    // The fake counts an open before it starts to wait, so 1 means that the open has been entered
    // and is now held.
    ASSERT_TRUE(state->waitFor([&] { return state->opens == 1; }));
    // the next requests come while the open still waits
    EXPECT_LT(msTaken([&] { player->play(QStringLiteral("Sound1")); }), AtOnceMs);
    EXPECT_LT(msTaken([&] { (void)player->isPlaying(); (void)player->position(); }), AtOnceMs);
    // Goes 100 ms past the time within which a sound must start, so the waiting request is too
    // late when the open succeeds.
    QTest::qWait(SdlSoundPlayer::StartWithinMs + 100);
    state->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->hasDevice(); }, 2000));
    EXPECT_FALSE(player->isPlaying()) << "a sound that could not start at once is dropped, not played late";
    // Two sounds were asked for but one is counted: Sound1 had taken the place of Sound2 before
    // either could start.
    EXPECT_EQ(player->droppedCount(), 1);
    const std::vector<std::int16_t> got = state->pull(256);
    // pull() fills its buffer with 12345 first, so zeros can only have been written by the player.
    EXPECT_TRUE(std::all_of(got.begin(), got.end(), [](std::int16_t v) { return v == 0; }));
    // the device is there now: the next sound plays
    player->play(QStringLiteral("Sound2"));
    ASSERT_TRUE(running());
    EXPECT_TRUE(starts(state->pull(512), wave("Sound2")));
}

TEST_F(FakeOutputTest, TheFirstSoundPlaysFromItsBeginningWhenTheDeviceOpensQuickly)
{
    player->play(QStringLiteral("Sound3"));
    ASSERT_TRUE(running());
    const std::vector<std::int16_t> got = state->pull(1024);
    EXPECT_TRUE(starts(got, wave("Sound3")));
    // and the end of a sound is followed by 16-bit silence
    const QVector<std::int16_t> sound1 = wave("Sound1");
    player->play(QStringLiteral("Sound1"));
    // Sound1 takes 6690 samples of the 6990 pulled, which leaves 300 after its end to be checked
    // for silence.
    std::vector<std::int16_t> all = state->pull(sound1.size() + 300);
    ASSERT_EQ(all.size(), std::size_t(sound1.size() + 300));
    EXPECT_TRUE(std::equal(sound1.begin(), sound1.end(), all.begin()));
    EXPECT_TRUE(std::all_of(all.begin() + sound1.size(), all.end(), [](std::int16_t v) { return v == 0; }));
}

TEST_F(FakeOutputTest, ALostDeviceIsOpenedAgainAtTheNextSound)
{
    player->play(QStringLiteral("Sound1"));
    ASSERT_TRUE(running());
    // More than the 6690 samples of Sound1, so it is over before the device is lost.
    state->pull(7000);
    // the server restarted: the old stream is gone
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->lost = true;
    }
    player->play(QStringLiteral("Sound2"));
    // The fake's close() clears `running` under the same lock that counts it, so `running`
    // together with one close belongs to the second stream.
    ASSERT_TRUE(state->waitFor([&] { return state->opens == 2 && state->closes == 1 && state->running; }));
    EXPECT_TRUE(starts(state->pull(512), wave("Sound2"))) << "heard at the first request, from its beginning";
    EXPECT_EQ(player->droppedCount(), 0);
}

TEST_F(FakeOutputTest, WithoutADeviceEverySoundIsDroppedAndThatIsSaidOnce)
{
    state->failOpen = true;
    // Static because a message handler is a plain function pointer and its lambda can capture
    // nothing; cleared because it outlives a repeated run of the test.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        warnings << m;
    });
    for (const char* name : {"Sound2", "Sound1", "Sound2"}) {
        const int opens = state->opens;
        EXPECT_LT(msTaken([&] { player->play(QString::fromLatin1(name)); }), AtOnceMs);
        // each sound tries again: a server may have started meanwhile
        EXPECT_TRUE(state->waitFor([&] { return state->opens == opens + 1; }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !player->isPlaying(); }, 2000)) << name;
    }
    // The handler is global to the process, so it is put back before the checks and the later
    // tests.
    qInstallMessageHandler(previous);
    EXPECT_FALSE(player->hasDevice());
    EXPECT_EQ(warnings.size(), 1) << warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(player->lastError().contains(QStringLiteral("Connection refused"))) << player->lastError().toStdString();
}

TEST_F(FakeOutputTest, AClosingThatWaitsForTheServerHoldsUpNeitherPlayNorTheEnd)
{
    player->setCloseAfterSilence(50);
    player->play(QStringLiteral("Sound1"));
    ASSERT_TRUE(running());
    // Runs past the end of Sound1, which starts the 50 ms of silence that lead to the close.
    state->pull(7000);
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->holdClose = true;
    }
    // `inClose` is set just before the fake waits, so the close is known to be pending when Sound2
    // is asked for.
    ASSERT_TRUE(state->waitFor([&] { return state->inClose; }));
    EXPECT_LT(msTaken([&] { player->play(QStringLiteral("Sound2")); }), AtOnceMs);
    // the program ends while the close still waits: the end waits a bounded time only
    const qint64 ending = msTaken([&] { player.reset(); });
    EXPECT_LT(ending, SdlSoundPlayer::OpenWaitMs + 500);
    // The lower bound shows that the destructor does give the close its time before it gives up.
    // The held close ends later, when TearDown releases it.
    EXPECT_GE(ending, SdlSoundPlayer::OpenWaitMs - 100);
}
