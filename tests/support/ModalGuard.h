// Fails a test that leaves a modal window waiting for an answer nobody gives, and closes it.
#pragma once

#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

// While it lives: a modal window still up `limitMs` after the guard was armed is recorded as a
// failure naming its title and is hidden, which ends its loop; so are the ones under it.
class ModalGuard
{
public:
    explicit ModalGuard(int limitMs);
    // Starts the count again.
    void arm();
    void disarm() { m_timer.stop(); }

private:
    void closeModalWindows();

    int m_limitMs;
    QTimer m_timer;
};

// A GoogleTest listener that arms a guard at the start of every test and disarms it at the end.
class ModalGuardListener : public ::testing::EmptyTestEventListener
{
public:
    explicit ModalGuardListener(int limitMs) : m_guard(limitMs) {}
    void OnTestStart(const ::testing::TestInfo&) override { m_guard.arm(); }
    void OnTestEnd(const ::testing::TestInfo&) override { m_guard.disarm(); }

private:
    ModalGuard m_guard;
};
