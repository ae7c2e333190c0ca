/*
 * Lets a panel report its owner by a walk up its parents; an owner that is not a Persistent is
 * answered as none.
 */
#include "kit/objects/Frame.h"

#include "kit/objects/Ownership.h"

Frame::Frame(QWidget* parent)
    : QWidget(parent)
{
}

Frame::~Frame() = default;

QString Frame::className() const
{
    return QString::fromLatin1(metaObject()->className());
}

QString Frame::namePath() const
{
    return objectName();
}

Persistent* Frame::GetOwner() const
{
    return dynamic_cast<Persistent*>(Ownership::ownerOf(this));
}
