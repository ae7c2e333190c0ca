/*
 * Offers a copy to both sides: Assign on the target passes the work to the source's AssignTo, and
 * a class may override either. If neither takes it up, the base versions end in an AssignError.
 */
#include "kit/objects/Persistent.h"

#include "kit/objects/AssignError.h"

Persistent::~Persistent() = default;

void Persistent::Assign(Persistent* source)
{
    if (source) {
        source->AssignTo(this);
        return;
    }
    assignError(nullptr);
}

QString Persistent::namePath() const
{
    return className();
}

Persistent* Persistent::GetOwner() const
{
    return nullptr;
}

QString Persistent::propertyNameOf(const Collection*) const
{
    return {};
}

void Persistent::AssignTo(Persistent* destination)
{
    // assignError does not return, so the throw below is reached only for a null destination.
    if (destination)
        destination->assignError(this);
    throw AssignError(className(), QStringLiteral("nil"));
}

void Persistent::assignError(const Persistent* source) const
{
    throw AssignError(source ? source->className() : QStringLiteral("nil"), className());
}
