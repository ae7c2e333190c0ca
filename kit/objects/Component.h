// Non-visual component: named, owned by the form (or frame) it is placed on, told when
// components it watches are destroyed.
#pragma once

#include "kit/objects/Persistent.h"

#include <QObject>

class Component : public QObject, public Persistent
{
    Q_OBJECT
public:
    // The owner also becomes the Qt parent, which frees the component with it.
    explicit Component(QObject* owner = nullptr);
    ~Component() override;

    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }

    // Set while the component is being read from stored form data.
    bool isLoading() const { return m_loading; }
    void setLoading(bool loading) { m_loading = loading; }

    // Design-time position of a non-visual component on its form: Left in the low 16 bits, Top in the high.
    qint32 designInfo() const { return m_designInfo; }
    void setDesignInfo(qint32 word) { m_designInfo = word; }

    // Asks for a Notification when the other component is destroyed.
    void freeNotification(QObject* other);
    void removeFreeNotification(QObject* other);

    QString className() const override;
    QString namePath() const override;
    Persistent* GetOwner() const override;

protected:
    // The watched component is being destroyed (only its QObject part is left).
    virtual void Notification(QObject* removed);

private:
    bool m_loading = false;
    qint32 m_designInfo = 0;
};
