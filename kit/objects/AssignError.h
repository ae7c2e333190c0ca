// Raised when an object is copied onto an object of an unrelated class.
#pragma once

#include "kit/formstream/Error.h"

class AssignError : public Error
{
public:
    // "Cannot assign a <source> to a <destination>."; an absent source is named "nil".
    AssignError(const QString& sourceClass, const QString& destinationClass);
};
