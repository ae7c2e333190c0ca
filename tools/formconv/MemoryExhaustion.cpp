#include "tools/formconv/MemoryExhaustion.h"

#include <cerrno>
#include <cstddef>
#include <cstring>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)

namespace formconv {
void endOnMemoryExhaustion(const QString&) {}
} // namespace formconv

#else

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {

// Written when an allocation is refused, without allocating.
char reportLine[1024];
size_t reportLength = 0;

[[noreturn]] void exhausted()
{
    if (reportLength > 0) {
        [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, reportLine, reportLength);
        _exit(1);
    }
    // not armed yet: as the C library would, but nothing after this can go on
    static const char line[] = "formconv: not enough memory\n";
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, line, sizeof line - 1);
    _exit(1);
}

void* checked(void* pointer, size_t size)
{
    if (!pointer && size > 0)
        exhausted();
    return pointer;
}

} // namespace

extern "C" {

void* malloc(size_t size) noexcept
{
    return checked(__libc_malloc(size), size);
}

void* calloc(size_t count, size_t size) noexcept
{
    return checked(__libc_calloc(count, size), count * size);
}

void* realloc(void* pointer, size_t size) noexcept
{
    return checked(__libc_realloc(pointer, size), size);
}

void* memalign(size_t alignment, size_t size) noexcept
{
    return checked(__libc_memalign(alignment, size), size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept
{
    return checked(__libc_memalign(alignment, size), size);
}

int posix_memalign(void** pointer, size_t alignment, size_t size) noexcept
{
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    *pointer = checked(__libc_memalign(alignment, size), size);
    return 0;
}

} // extern "C"

namespace formconv {

void endOnMemoryExhaustion(const QString& file)
{
    const QByteArray line = "formconv: " + file.toLocal8Bit().left(900) + ": not enough memory\n";
    std::memcpy(reportLine, line.constData(), size_t(line.size()));
    reportLength = size_t(line.size());
}

} // namespace formconv

#endif
