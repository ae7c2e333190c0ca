/*
 * Hands the base error one fixed message without class names.
 */
#include "kit/objects/CastError.h"

namespace kit {

CastError::CastError()
    : Error(QStringLiteral("Invalid class typecast."))
{
}

} // namespace kit
