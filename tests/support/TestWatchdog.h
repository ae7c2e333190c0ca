// Ends a test run that hangs, naming the test, instead of leaving it to an outer timeout.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// A GoogleTest listener: when one test runs longer than the limit, its name and the limit go to
// standard error and the process exits with status 1, whatever the test's thread is doing.
class TestWatchdog : public ::testing::EmptyTestEventListener
{
public:
    explicit TestWatchdog(std::chrono::seconds limit);
    ~TestWatchdog() override;
    TestWatchdog(const TestWatchdog&) = delete;
    TestWatchdog& operator=(const TestWatchdog&) = delete;

    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    void watch();

    const std::chrono::seconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_running; // empty between tests
    std::chrono::steady_clock::time_point m_deadline;
    bool m_quit = false;
    std::thread m_thread;
};

// The limit of every test in a suite's run: TIMBRELKA_TEST_LIMIT_S seconds when set, else 30.
std::chrono::seconds testLimit();
