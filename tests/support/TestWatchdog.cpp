#include "TestWatchdog.h"

#include <cstdio>
#include <cstdlib>

TestWatchdog::TestWatchdog(std::chrono::seconds limit)
    : m_limit(limit)
    , m_thread([this] { watch(); })
{
}

TestWatchdog::~TestWatchdog()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void TestWatchdog::OnTestStart(const ::testing::TestInfo& test)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = std::string(test.test_suite_name()) + "." + test.name();
        m_deadline = std::chrono::steady_clock::now() + m_limit;
    }
    m_wake.notify_all();
}

void TestWatchdog::OnTestEnd(const ::testing::TestInfo&)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running.clear();
    }
    m_wake.notify_all();
}

void TestWatchdog::watch()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_quit) {
        if (m_running.empty()) {
            m_wake.wait(lock);
            continue;
        }
        const std::string test = m_running;
        if (m_wake.wait_until(lock, m_deadline) == std::cv_status::timeout && m_running == test
            && std::chrono::steady_clock::now() >= m_deadline) {
            std::fprintf(stderr, "\n[  HANGS   ] %s has run for more than %lld s: the run ends here\n", test.c_str(),
                         static_cast<long long>(m_limit.count()));
            std::fflush(stderr);
            std::_Exit(1);
        }
    }
}

std::chrono::seconds testLimit()
{
    if (const char* s = std::getenv("TIMBRELKA_TEST_LIMIT_S"))
        if (const long n = std::strtol(s, nullptr, 10); n > 0)
            return std::chrono::seconds(n);
    return std::chrono::seconds(30);
}
