#include "macro/TNotifyContainer.h"

#include <QObject>

TNotifyContainer::TNotifyContainer(Persistent* owner)
    : TMethodContainer(owner, TNotifyEvent())
{
}

TNotifyContainer::~TNotifyContainer() = default;

PublishedMethods::MethodParameters TNotifyContainer::TNotifyEvent()
{
    // one list for every container: the copies share it
    static const PublishedMethods::MethodParameters kind{QMetaType::fromType<QObject*>()};
    return kind;
}
