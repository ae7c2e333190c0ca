// The program-wide display of failures that reach the event loop.
#pragma once

#include <exception>

class QString;

namespace ErrorDisplay {

// Shows the message modally with the error icon, titled with the application's name.
void show(const QString& message);
void show(const std::exception& e);

} // namespace ErrorDisplay
