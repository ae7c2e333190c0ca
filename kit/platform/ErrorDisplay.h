// The program-wide display of failures that reach the event loop.
#pragma once

#include <exception>
#include <functional>

class QString;

namespace ErrorDisplay {

// Shows the message modally with the error icon, titled with the application's name.
void show(const QString& message);
void show(const std::exception& e);

// Replaces the display (an empty function restores the message box); returns the previous one.
using Handler = std::function<void(const QString& message)>;
Handler setHandler(Handler handler);

} // namespace ErrorDisplay
