/*
 * Keeps the message also as UTF-8 so that what()'s pointer stays valid.
 */
#include "kit/formstream/Error.h"

Error::Error(const QString& message)
    : m_message(message)
    , m_utf8(message.toUtf8())
{
}

Error::~Error() = default;
