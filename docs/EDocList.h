// Errors of the document list and the document set.
#pragma once

#include "kit/formstream/Error.h"

class EDocList : public Error
{
public:
    using Error::Error;
};
