// A macro item that cannot run when its macro is played.
#pragma once

#include "kit/formstream/Error.h"

class EInvalidArgument : public Error
{
public:
    using Error::Error;
};
