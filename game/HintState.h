// The hint's bookkeeping: requests per game and the four passes of one request.
#pragma once

class HintState
{
public:
    static constexpr int PassCount = 4;

    // HintCount back to 0, no hint running.
    void newGame();
    // Counts a request and starts its passes; false (nothing counted) while one runs.
    bool request();
    // A pass is due (the pass timer fired); ignored when no hint runs.
    void tick();
    // The pass to draw now (1..4), or 0 when none is pending; the hint ends after pass 4.
    int takePendingPass();
    // Game timers stopped: the running hint ends where it is.
    void cancel();

    bool isRunning() const { return m_running; }
    int HintCount() const { return m_hintCount; }
    int HintPass() const { return m_hintPass; }
    bool HintPending() const { return m_hintPending; }

private:
    int m_hintCount = 0;
    int m_hintPass = 0;
    bool m_hintPending = false;
    bool m_running = false;
};
