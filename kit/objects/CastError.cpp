/*
 * Gives each failed cast the same fixed text, naming neither class.
 */
#include "kit/objects/CastError.h"

CastError::CastError()
    : Error(QStringLiteral("Invalid class typecast."))
{
}
