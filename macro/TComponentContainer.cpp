/*
 * Keeps a name and the component found by it in step, since setting by value also goes through
 * SetName.
 */
#include "macro/TComponentContainer.h"

#include <QObject>

TComponentContainer::TComponentContainer(Persistent* owner)
    : TPropContainer(owner)
{
}

TComponentContainer::~TComponentContainer() = default;

void TComponentContainer::SetName(const QString& name)
{
    storeName(name);
    storeValue(ContainerValue::ofComponent(FindComponentByName(name)));
}

void TComponentContainer::SetValue(const ContainerValue& value)
{
    QObject* component = value.component;
    // A null component takes the else branch too and clears the name.
    if (component && (!m_componentClass || component->metaObject()->inherits(m_componentClass)))
        SetName(ComponentToName(component));
    else
        SetName(QString());
}
