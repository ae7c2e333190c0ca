/*
 * Hands the base container an empty parameter list as the signature to expect.
 */
#include "macro/TExecuteContainer.h"

TExecuteContainer::TExecuteContainer(Persistent* owner)
    : TMethodContainer(owner, TObjectMethod())
{
}

TExecuteContainer::~TExecuteContainer() = default;

PublishedMethods::MethodParameters TExecuteContainer::TObjectMethod()
{
    return {};
}
