// Which presses complete a double click: the second press of the same button in the same window,
// from the same kind of device, sooner after the first than the double-click time and no farther
// from it than the distance on either axis. A press that completes one starts no new one.
#pragma once

#include <cstdint>
#include <optional>

class DoubleClickRecognizer
{
public:
    enum class Device { Mouse, Touch };
    struct Press {
        std::uint64_t timestampMs = 0;
        double x = 0, y = 0;
        int button = 0;
        Device device = Device::Mouse;
        const void* window = nullptr; // only compared
    };
    struct Limits {
        int intervalMs = 400;
        double distance = 5;
    };

    // True when this press is the second of a double click.
    bool press(const Press& p, const Limits& limits);
    // The next press starts afresh.
    void reset() { m_first.reset(); }

private:
    std::optional<Press> m_first;
};
