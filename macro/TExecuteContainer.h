// Names a published method of the form without parameters: void Method().
#pragma once

#include "macro/TMethodContainer.h"

class TExecuteContainer : public TMethodContainer
{
public:
    explicit TExecuteContainer(Persistent* owner);
    ~TExecuteContainer() override;

    // The signature of a plain method.
    static PublishedMethods::MethodParameters TObjectMethod();
    KIT_CLASS_NAME(TExecuteContainer)
};
