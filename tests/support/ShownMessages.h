// Collects what the program's default error display would show, while it lives.
#pragma once

#include "kit/platform/ErrorDisplay.h"

#include <QString>
#include <QStringList>

class ShownMessages
{
public:
    explicit ShownMessages(QStringList& into)
        : m_previous(ErrorDisplay::setHandler([&into](const QString& m) { into << m; }))
    {
    }
    ~ShownMessages() { ErrorDisplay::setHandler(m_previous); }
    ShownMessages(const ShownMessages&) = delete;
    ShownMessages& operator=(const ShownMessages&) = delete;

private:
    ErrorDisplay::Handler m_previous;
};
