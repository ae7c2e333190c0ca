// Bad or truncated form data: a binary stream (with the byte offset) or a form text (with the line).
#pragma once

#include "kit/formstream/Error.h"

#include <QString>

#include <string>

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
