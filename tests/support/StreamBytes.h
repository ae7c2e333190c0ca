// Literal byte tables for the stream tests.
#pragma once

#include "support/QtPrinters.h"

#include <QByteArray>

#include <initializer_list>

namespace streamtest {

// Bytes given as numbers, e.g. B({14, 0}).
inline QByteArray B(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// A length byte and the characters.
inline QByteArray S(const char* text)
{
    const QByteArray t(text);
    return char(t.size()) + t;
}

} // namespace streamtest
