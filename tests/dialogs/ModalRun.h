// Drives a modal window from inside its own loop, and never lets it block a test.
#pragma once

#include <functional>

class QWidget;

// Calls `show` (which enters the window's modal loop), runs `inside` as soon as that loop runs,
// and returns true when the window closed by itself. A window still up after limitMs is hidden,
// so the loop ends, and false is returned.
bool runModal(QWidget& window, const std::function<void()>& show, const std::function<void()>& inside,
              int limitMs = 2000);

// Delivers a close request to the window the way the window manager does (close box, Alt+F4).
void windowManagerClose(QWidget& window);
