// The three total-time lamps: which lamp changes image when, and their tooltip.
#pragma once

#include <string>
#include <vector>

struct LampChange
{
    int lamp = 0;  // 1..3 (Image1..Image3)
    int image = 0; // index in the lamp image list, 0..5

    bool operator==(const LampChange& other) const
    {
        return lamp == other.lamp && image == other.image;
    }
};

class TotalTimeLamps
{
public:
    static constexpr int UnlitGreen = 0;
    static constexpr int LitGreen = 1;
    static constexpr int UnlitYellow = 2;
    static constexpr int LitYellow = 3;
    static constexpr int UnlitRed = 4;
    static constexpr int LitRed = 5;

    // Lamp images to set when the count reaches totalSeconds; empty at most values.
    static std::vector<LampChange> changesAt(int totalSeconds);
    // "Общее время - " + clock text, UTF-8.
    static std::string tooltip(int totalSeconds);

    int TotalSeconds() const { return m_totalSeconds; }
    // One second more; returns the lamp changes for the new count.
    std::vector<LampChange> tick();

private:
    int m_totalSeconds = 0;
};
