/*
 * An error that carries one fixed message about invalid typecasts.
 */
#include "kit/CastError.h"

namespace kit {

CastError::CastError()
    : Error(QStringLiteral("Invalid class typecast."))
{
}

} // namespace kit
