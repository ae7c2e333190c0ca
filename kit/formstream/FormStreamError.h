// Bad or truncated form data: a binary stream (with the byte offset) or a form text (with the line).
#pragma once

#include "kit/formstream/Error.h"

#include <QString>

#include <string>

namespace kit {

class FormStreamError : public Error
{
public:
    explicit FormStreamError(const std::string& message) : Error(QString::fromStdString(message)) {}

    // "<what> at offset <offset>"
    static FormStreamError atOffset(const std::string& what, long long offset)
    {
        FormStreamError e(what + " at offset " + std::to_string(offset));
        e.m_offset = offset;
        return e;
    }
    // "line <line>: <what>"
    static FormStreamError onLine(const std::string& what, int line)
    {
        FormStreamError e("line " + std::to_string(line) + ": " + what);
        e.m_line = line;
        return e;
    }

    // Byte offset in a binary stream, or -1.
    long long offset() const { return m_offset; }
    // Line (from 1) in a form text, or 0.
    int line() const { return m_line; }

private:
    long long m_offset = -1;
    int m_line = 0;
};

// A component's error about the value or object that starts at a byte offset of a form stream:
// the same kind of error, its message followed by " (at offset <offset>)". Stream errors name
// their offset already and are not passed here.
template <class E>
E errorAtOffset(const E& error, long long offset)
{
    return E(error.message() + QStringLiteral(" (at offset %1)").arg(offset));
}

} // namespace kit
