// The random source's mouse, keyboard and timer sources in a running application.
#include "InputWindowFixture.h"
#include "RecordingWidget.h"

#include "rndgen/RNDGen.h"
#include "rndgen/RNDGenInternals.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <thread>

namespace {

namespace R = RNDGenInternals;

class SourcesTest : public InputWindowFixture
{
protected:
    void SetUp() override
    {
        InputWindowFixture::SetUp();
        RNDGen::initialize();
        RNDGen::startSources();
        hoverChild();
    }

    void TearDown() override
    {
        RNDGen::finalize();
        InputWindowFixture::TearDown();
    }

    // Pool steps taken during the action, from a run in which the timer source did not fire;
    // -1 if the timer fired during every try.
    static int StirsDuring(const std::function<void()>& action)
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            const R::UnitSnapshot before = R::snapshot();
            action();
            const R::UnitSnapshot after = R::snapshot();
            if (after.LastTimerCount == before.LastTimerCount)
                return static_cast<std::uint8_t>(after.pool.Rotor - before.pool.Rotor);
        }
        return -1;
    }

    void click() { QTest::mouseClick(window(), Qt::LeftButton, {}, childPoint()); }
    void keyClick() { QTest::keyClick(window(), Qt::Key_E); }
};

TEST_F(SourcesTest, StartingInstallsAllThreeSourcesAndLowersBusy)
{
    EXPECT_TRUE(EntropyHooksInstalled());
    EXPECT_FALSE(R::snapshot().PoolBusy);
    const QTimer* timer = R::stirTimerObject();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 10);
    EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
}

TEST_F(SourcesTest, EachQueuedMouseOrKeyEventStirsOnce)
{
    const R::UnitSnapshot before = R::snapshot();
    EXPECT_EQ(StirsDuring([this] { click(); }), 2);
    const R::UnitSnapshot afterClick = R::snapshot();
    EXPECT_GT(afterClick.LastMouseCount, before.LastMouseCount);
    EXPECT_EQ(afterClick.LastKeyboardCount, before.LastKeyboardCount);

    EXPECT_EQ(StirsDuring([this] { keyClick(); }), 2);
    const R::UnitSnapshot afterKey = R::snapshot();
    EXPECT_GT(afterKey.LastKeyboardCount, afterClick.LastKeyboardCount);
    EXPECT_EQ(afterKey.LastMouseCount, afterClick.LastMouseCount);

    EXPECT_GE(m_child->countOf(QEvent::MouseButtonPress), 1);
    EXPECT_GE(m_child->countOf(QEvent::KeyRelease), 1);
}

TEST_F(SourcesTest, InstallingAgainAddsNoSecondSource)
{
    const QTimer* timer = R::stirTimerObject();
    InstallEntropyHooks();
    RNDGen::startSources();
    EXPECT_EQ(R::stirTimerObject(), timer);
    EXPECT_EQ(StirsDuring([this] { click(); }), 2);
    EXPECT_EQ(StirsDuring([this] { keyClick(); }), 2);
}

TEST_F(SourcesTest, BusyPoolIsNotStirredButReferencesMove)
{
    R::setPoolBusy(true);
    const R::UnitSnapshot before = R::snapshot();
    click();
    keyClick();
    QTest::qWait(30);
    const R::UnitSnapshot after = R::snapshot();
    EXPECT_EQ(after.pool, before.pool);
    EXPECT_GT(after.LastMouseCount, before.LastMouseCount);
    EXPECT_GT(after.LastKeyboardCount, before.LastKeyboardCount);
    EXPECT_GT(after.LastTimerCount, before.LastTimerCount);
}

// At most one call per 10 ms, however long the loop idles; the bounds are generous.
TEST_F(SourcesTest, TimerStirsAtMostAboutAHundredTimesASecond)
{
    const R::UnitSnapshot before = R::snapshot();
    QElapsedTimer elapsed;
    elapsed.start();
    QTest::qWait(150);
    const qint64 ms = elapsed.elapsed();
    const R::UnitSnapshot after = R::snapshot();

    const int stirs = static_cast<std::uint8_t>(after.pool.Rotor - before.pool.Rotor);
    EXPECT_GE(stirs, 1);
    EXPECT_LE(stirs, ms / 10 + 2) << "over " << ms << " ms";
    EXPECT_GT(after.LastTimerCount, before.LastTimerCount);
    EXPECT_EQ(after.LastMouseCount, before.LastMouseCount);
}

TEST_F(SourcesTest, AfterFinalisationNothingStirsAndRandomIntWorks)
{
    RNDGen::finalize();
    EXPECT_FALSE(EntropyHooksInstalled());
    EXPECT_EQ(R::stirTimerObject(), nullptr);
    const R::UnitSnapshot finalised = R::snapshot();
    EXPECT_TRUE(finalised.PoolBusy);

    click();
    keyClick();
    QTest::qWait(50);
    const R::UnitSnapshot idle = R::snapshot();
    EXPECT_EQ(idle.pool, finalised.pool);
    EXPECT_EQ(idle.LastMouseCount, finalised.LastMouseCount);
    EXPECT_EQ(idle.LastTimerCount, finalised.LastTimerCount);
    EXPECT_GE(m_child->countOf(QEvent::MouseButtonPress), 1);

    for (int i = 0; i < 100; ++i) {
        const std::int32_t v = RandomInt(7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
    }
    EXPECT_EQ(std::uint8_t(R::snapshot().pool.Rotor - finalised.pool.Rotor), std::uint8_t(400));

    // Removing twice is harmless.
    RemoveEntropyHooks();
    RNDGen::finalize();
    EXPECT_FALSE(EntropyHooksInstalled());
}

TEST_F(SourcesTest, InstallingOffTheMainThreadFailsSilently)
{
    RNDGen::finalize();
    std::thread other([] { InstallEntropyHooks(); });
    other.join();
    EXPECT_FALSE(EntropyHooksInstalled());
    EXPECT_EQ(R::stirTimerObject(), nullptr);

    RNDGen::startSources();
    EXPECT_TRUE(EntropyHooksInstalled());
    EXPECT_EQ(StirsDuring([this] { click(); }), 2);
}

} // namespace
