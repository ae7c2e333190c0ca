// A container for the name of a component of the form (or "Owner.Name" of one next to it).
#pragma once

#include "macro/TPropContainer.h"

struct QMetaObject;

class TComponentContainer : public TPropContainer
{
public:
    explicit TComponentContainer(Persistent* owner);
    ~TComponentContainer() override;

    // A component given by value must be of this class or a descendant (none: any class).
    const QMetaObject* ComponentClass() const { return m_componentClass; }
    void setComponentClass(const QMetaObject* componentClass) { m_componentClass = componentClass; }

    // Keeps the text, then resolves it; the class is not checked here.
    void SetName(const QString& name) override;
    // Keeps the name the component is found by; one of another class clears name and value.
    void SetValue(const ContainerValue& value) override;
    void setComponent(QObject* component) { SetValue(ContainerValue::ofComponent(component)); }

    QObject* Component() const { return Value().component; }
    KIT_CLASS_NAME(TComponentContainer)

private:
    const QMetaObject* m_componentClass = nullptr;
};
