// A name kept as text together with what it resolves to on the form: a component or a method.
#pragma once

#include "macro/TOwnedObject.h"

#include <QMetaMethod>
#include <QPointer>
#include <QString>

class QObject;

// A resolved target: a component, or a published method of the form (its "code address").
struct ContainerValue {
    QPointer<QObject> component;
    QMetaMethod method;

    static ContainerValue ofComponent(QObject* c) { ContainerValue v; v.component = c; return v; }
    static ContainerValue ofMethod(const QMetaMethod& m) { ContainerValue v; v.method = m; return v; }
    bool isSet() const { return !component.isNull() || method.isValid(); }
};

class TPropContainer : public TOwnedObject
{
public:
    explicit TPropContainer(Persistent* owner);
    ~TPropContainer() override;

    const QString& Name() const { return m_name; }
    const ContainerValue& Value() const { return m_value; }

    // The base stores only; the kinds below resolve.
    virtual void SetName(const QString& name);
    virtual void SetValue(const ContainerValue& value);

    // Split at the first dot: owner prefix, then the component's name. None while the form loads.
    QObject* FindComponentByName(const QString& name) const;
    // The name by which FindComponentByName finds the component again.
    QString ComponentToName(const QObject* component) const;
    KIT_CLASS_NAME(TPropContainer)

protected:
    // Copies the name onto another container, which resolves it by its own rules.
    void AssignTo(Persistent* destination) override;
    void storeName(const QString& name) { m_name = name; }
    void storeValue(const ContainerValue& value) { m_value = value; }

private:
    QString m_name;
    ContainerValue m_value;
};
