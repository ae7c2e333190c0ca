// The SDL player on the dummy audio driver: asynchronous play, restart and replacement.
#include "assets/SdlSoundPlayer.h"

#include <QTest>

#include <gtest/gtest.h>

class SdlSoundPlayerTest : public ::testing::Test
{
protected:
    SdlSoundPlayer player;

    // lets the dummy device take samples until `samples` of the current sound are played
    bool playedAtLeast(int samples)
    {
        // Polls while the event loop runs, for at most 5000 ms. A timeout gives false, so callers
        // assert on the result before they compare positions.
        return QTest::qWaitFor([&] { return player.position() >= samples; }, 5000);
    }
};

TEST_F(SdlSoundPlayerTest, OpensADeviceOnTheDummyDriver)
{
    EXPECT_TRUE(player.hasDevice()) << player.lastError().toStdString();
    EXPECT_EQ(player.driverName(), QStringLiteral("dummy"));
    EXPECT_TRUE(player.currentSound().isEmpty());
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(SdlSoundPlayerTest, PlayReturnsWhileTheSoundIsStillPlaying)
{
    player.play(QStringLiteral("Sound3"));
    // The name comes back in upper case, however the caller spelled it.
    EXPECT_EQ(player.currentSound(), QStringLiteral("SOUND3"));
    EXPECT_EQ(player.length(), 28770);
    EXPECT_TRUE(player.isPlaying());
    // Read straight after play(): a call that blocked until the end would already be near 28770,
    // not below 14385.
    EXPECT_LT(player.position(), player.length() / 2);
}

TEST_F(SdlSoundPlayerTest, ASoundPlaysThroughToItsEnd)
{
    player.play(QStringLiteral("Sound1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.isPlaying(); }, 5000));
    // The position stays at the sound's full length once it has ended; it does not fall back to 0.
    EXPECT_EQ(player.position(), 6690);
}

TEST_F(SdlSoundPlayerTest, TheDeviceRunsOnlyWhileASoundPlays)
{
    EXPECT_FALSE(player.deviceRunning());
    player.play(QStringLiteral("Sound1"));
    EXPECT_TRUE(player.deviceRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.isPlaying(); }, 5000));
    // Waited for separately, because the device may still run for a moment after isPlaying() has
    // turned false.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player.deviceRunning(); }, 2000));
    // and a later sound starts it again
    player.play(QStringLiteral("Sound2"));
    EXPECT_TRUE(player.deviceRunning());
}

TEST_F(SdlSoundPlayerTest, ASilentDeviceIsClosedAndTheNextSoundOpensItAgain)
{
    // Set before the first sound, so that the silence after it is already measured against this
    // limit.
    player.setCloseAfterSilence(300);
    player.play(QStringLiteral("Sound1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.isPlaying(); }, 5000));
    EXPECT_TRUE(player.hasDevice()); // paused first
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player.hasDevice(); }, 3000));
    player.play(QStringLiteral("Sound2"));
    EXPECT_TRUE(player.hasDevice());
    EXPECT_TRUE(player.deviceRunning());
    EXPECT_TRUE(player.isPlaying());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.isPlaying(); }, 5000));
    EXPECT_EQ(player.currentSound(), QStringLiteral("SOUND2"));
    // Playing to the full length shows that the reopened device really takes samples, not merely
    // that it opened.
    EXPECT_EQ(player.position(), player.length());
}

TEST(SdlSoundPlayerOpening, ALaterOpenHappensAtTheFirstPlayAtTheLatest)
{
    SdlSoundPlayer later(SdlSoundPlayer::Open::Later);
    EXPECT_FALSE(later.hasDevice());
    later.play(QStringLiteral("Sound2"));
    // No event loop runs between construction and this check, so play() itself must have opened
    // the device.
    EXPECT_TRUE(later.hasDevice());
    EXPECT_TRUE(later.isPlaying());
}

TEST_F(SdlSoundPlayerTest, StartingTheSameSoundAgainRestartsItFromItsBeginning)
{
    player.play(QStringLiteral("Sound2"));
    // Moves the position well past the start; without this a restart could not be told from a
    // sound that had barely begun.
    ASSERT_TRUE(playedAtLeast(3000));
    const int before = player.position();
    // The other spelling is deliberate: it must be taken as the same sound.
    player.play(QStringLiteral("sound2"));
    EXPECT_LT(player.position(), before);
    EXPECT_EQ(player.currentSound(), QStringLiteral("SOUND2"));
    EXPECT_EQ(player.length(), 8965) << "one sound, not two overlapping";
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(SdlSoundPlayerTest, ANewSoundReplacesThePlayingOne)
{
    player.play(QStringLiteral("Sound3"));
    // 3000 of Sound3's 28770 samples leaves it far from its end, so the next play() interrupts a
    // sound that is still going.
    ASSERT_TRUE(playedAtLeast(3000));
    const int before = player.position();
    player.play(QStringLiteral("Sound1"));
    EXPECT_EQ(player.currentSound(), QStringLiteral("SOUND1"));
    EXPECT_EQ(player.length(), 6690);
    EXPECT_LT(player.position(), before);
}

TEST_F(SdlSoundPlayerTest, AnUnknownSoundIsDroppedAndThePlayingOneGoesOn)
{
    player.play(QStringLiteral("Sound3"));
    // A failed request leaves the current sound alone and shows only in lastError(), which quotes
    // the name as it was given.
    player.play(QStringLiteral("Sound9"));
    EXPECT_EQ(player.currentSound(), QStringLiteral("SOUND3"));
    EXPECT_TRUE(player.isPlaying());
    EXPECT_TRUE(player.lastError().contains(QStringLiteral("Sound9"))) << player.lastError().toStdString();
}

TEST(SdlSoundPlayerLifetime, PlayersCanFollowEachOther)
{
    // Each player is destroyed just after its sound has started, and the next must still get a
    // device in the same process.
    for (int i = 0; i < 3; ++i) {
        SdlSoundPlayer player;
        player.play(QStringLiteral("Sound2"));
        EXPECT_TRUE(player.hasDevice());
    }
}
