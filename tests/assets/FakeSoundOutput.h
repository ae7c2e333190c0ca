// A sound output a test drives by hand: its open and close can be held (a server that does not
// answer), it can fail or be lost, and the test pulls the samples the player gives it.
#pragma once

#include "assets/SoundOutput.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

struct FakeOutputState {
    std::mutex mutex;
    std::condition_variable changed;
    bool holdOpen = false;
    bool holdClose = false;
    bool failOpen = false;
    bool lost = false;
    bool running = false;
    bool inClose = false;
    int opens = 0;
    int closes = 0;
    SoundOutput::Fill fill;

    // lets a held open or close go on
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        holdOpen = holdClose = false;
        changed.notify_all();
    }
    // the device takes `count` samples, as its thread would; empty while it is closed
    std::vector<std::int16_t> pull(int count)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!fill)
            return {};
        std::vector<std::int16_t> out(std::size_t(count), 12345);
        fill(out.data(), count);
        return out;
    }
    template <class Predicate>
    bool waitFor(Predicate done, int ms = 5000)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::milliseconds(ms), done);
    }
};

class FakeSoundOutput : public SoundOutput
{
public:
    explicit FakeSoundOutput(std::shared_ptr<FakeOutputState> state) : m_state(std::move(state)) {}

    bool open(Fill fill) override
    {
        std::unique_lock<std::mutex> lock(m_state->mutex);
        ++m_state->opens;
        m_state->changed.notify_all();
        // bounded: a test that forgets to release fails instead of hanging
        m_state->changed.wait_for(lock, std::chrono::seconds(10), [this] { return !m_state->holdOpen; });
        if (m_state->failOpen)
            return false;
        m_state->fill = std::move(fill);
        m_state->lost = false;
        return true;
    }
    void close() override
    {
        std::unique_lock<std::mutex> lock(m_state->mutex);
        if (!m_state->fill)
            return;
        m_state->inClose = true;
        m_state->changed.notify_all();
        m_state->changed.wait_for(lock, std::chrono::seconds(10), [this] { return !m_state->holdClose; });
        ++m_state->closes;
        m_state->inClose = false;
        m_state->fill = nullptr;
        m_state->running = false;
        m_state->changed.notify_all();
    }
    void setRunning(bool running) override
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->running = running;
        m_state->changed.notify_all();
    }
    bool lost() const override
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        return m_state->lost;
    }
    QString driver() const override { return QStringLiteral("fake"); }
    QString error() const override { return QStringLiteral("Connection refused"); }

private:
    std::shared_ptr<FakeOutputState> m_state;
};
