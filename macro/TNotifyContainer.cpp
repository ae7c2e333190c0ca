#include "macro/TNotifyContainer.h"

#include <QObject>

TNotifyContainer::TNotifyContainer(kit::Persistent* owner)
    : TMethodContainer(owner, TNotifyEvent())
{
}

TNotifyContainer::~TNotifyContainer() = default;

kit::MethodParameters TNotifyContainer::TNotifyEvent()
{
    // one list for every container: the copies share it
    static const kit::MethodParameters kind{QMetaType::fromType<QObject*>()};
    return kind;
}
