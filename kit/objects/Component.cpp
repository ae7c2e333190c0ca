/*
 * Adds owner lookup and destruction notices to a QObject. A watched object's destroyed signal is
 * connected straight to Notification, so no list of watched objects is kept, and Qt drops the
 * connection when either side goes.
 */
#include "kit/objects/Component.h"

#include "kit/objects/Ownership.h"

Component::Component(QObject* owner)
    : QObject(owner)
{
}

Component::~Component() = default;

void Component::freeNotification(QObject* other)
{
    if (!other || other == this)
        return;
    // The unique connection keeps repeated requests for one object down to a single Notification.
    connect(other, &QObject::destroyed, this, &Component::Notification, Qt::UniqueConnection);
}

void Component::removeFreeNotification(QObject* other)
{
    if (other)
        disconnect(other, &QObject::destroyed, this, &Component::Notification);
}

QString Component::className() const
{
    return QString::fromLatin1(metaObject()->className());
}

QString Component::namePath() const
{
    return objectName();
}

Persistent* Component::GetOwner() const
{
    return dynamic_cast<Persistent*>(Ownership::ownerOf(this));
}

void Component::Notification(QObject*)
{
}
