/*
 * Gives the method container an empty parameter list as the signature to match.
 */
#include "macro/TExecuteContainer.h"

TExecuteContainer::TExecuteContainer(kit::Persistent* owner)
    : TMethodContainer(owner, TObjectMethod())
{
}

TExecuteContainer::~TExecuteContainer() = default;

kit::MethodParameters TExecuteContainer::TObjectMethod()
{
    return {};
}
