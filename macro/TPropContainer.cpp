#include "macro/TPropContainer.h"

#include "kit/objects/Form.h"
#include "kit/objects/Ownership.h"

TPropContainer::TPropContainer(Persistent* owner)
    : TOwnedObject(owner)
{
}

TPropContainer::~TPropContainer() = default;

void TPropContainer::SetName(const QString& name)
{
    m_name = name;
}

void TPropContainer::SetValue(const ContainerValue& value)
{
    m_value = value;
}

QObject* TPropContainer::FindComponentByName(const QString& name) const
{
    QString prefix;
    QString rest = name;
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        prefix = name.left(dot);
        rest = name.mid(dot + 1);
    }
    Form* root = GetForm();
    if (!root || Ownership::isLoading(root))
        return nullptr;
    if (prefix.isEmpty())
        return Ownership::findComponent(root, rest);
    if (QObject* next = Ownership::findComponent(root, prefix))
        return Ownership::findComponent(next, rest);
    if (QObject* owner = Ownership::ownerOf(root)) {
        if (QObject* next = Ownership::findComponent(owner, prefix))
            return Ownership::findComponent(next, rest);
    }
    return nullptr;
}

QString TPropContainer::ComponentToName(const QObject* component) const
{
    if (!component)
        return {};
    const QObject* owner = Ownership::ownerOf(component);
    if (!owner)
        return {};
    if (owner == GetForm())
        return component->objectName();
    return owner->objectName() + QLatin1Char('.') + component->objectName();
}

void TPropContainer::AssignTo(Persistent* destination)
{
    if (auto* other = dynamic_cast<TPropContainer*>(destination)) {
        other->SetName(m_name);
        return;
    }
    TOwnedObject::AssignTo(destination);
}
