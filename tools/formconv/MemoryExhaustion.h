// Running out of memory ends formconv with its one-line report and exit status 1. Qt's containers
// do not all check what they are given (an initializer list's copy writes through a null
// pointer), so a failed allocation is caught where it happens: formconv's own malloc family
// hands each request to the C library's allocator and ends the program when it is refused.
#pragma once

#include <QString>

namespace formconv {

// From here on a refused allocation writes "formconv: FILE: not enough memory" to standard
// error and exits with status 1. No-op in sanitizer builds, whose allocator reports on its own.
void endOnMemoryExhaustion(const QString& file);

} // namespace formconv
