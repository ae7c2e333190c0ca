/*
 * Fixes the method signature to a single QObject pointer, the sender, so handlers with other
 * parameters do not resolve.
 */
#include "macro/TNotifyContainer.h"

#include <QObject>

TNotifyContainer::TNotifyContainer(kit::Persistent* owner)
    : TMethodContainer(owner, TNotifyEvent())
{
}

TNotifyContainer::~TNotifyContainer() = default;

kit::MethodParameters TNotifyContainer::TNotifyEvent()
{
    return {QMetaType::fromType<QObject*>()};
}
