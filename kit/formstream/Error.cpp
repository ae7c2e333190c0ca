/*
 * Stores the message in UTF-8 too, so what() converts nothing.
 */
#include "kit/formstream/Error.h"

namespace kit {

Error::Error(const QString& message)
    : m_message(message)
    , m_utf8(message.toUtf8())
{
}

Error::~Error() = default;

} // namespace kit
