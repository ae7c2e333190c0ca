// Errors of the ownership model (an object without owner, a chain without form, a wrong collection).
#pragma once

#include "kit/formstream/Error.h"

class EOwnedObject : public Error
{
public:
    using Error::Error;
};
