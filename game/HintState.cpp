/*
 * Separates timing from drawing: tick() only marks a pass as due, and takePendingPass() consumes
 * the mark and advances the pass.
 */
#include "game/HintState.h"

void HintState::newGame()
{
    m_hintCount = 0;
    cancel();
}

bool HintState::request()
{
    // a second request now would leave the first one's tint behind
    if (m_running)
        return false;
    ++m_hintCount;
    m_hintPass = 0;
    m_running = true;
    return true;
}

void HintState::tick()
{
    // Ticks that arrive before the pass is taken merge into one.
    if (m_running)
        m_hintPending = true;
}

int HintState::takePendingPass()
{
    if (!m_hintPending)
        return 0;
    m_hintPending = false;
    ++m_hintPass;
    if (m_hintPass >= PassCount)
        m_running = false;
    return m_hintPass;
}

void HintState::cancel()
{
    m_hintPending = false;
    m_running = false;
}
