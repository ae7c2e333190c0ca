// The application as the owner of the program's windows, so that names can be found through it.
#pragma once

#include "kit/objects/Persistent.h"

#include <QList>
#include <QObject>
#include <QPointer>

class Form;

class ApplicationComponent : public QObject, public Persistent
{
    Q_OBJECT
public:
    explicit ApplicationComponent(QObject* parent = nullptr);
    ~ApplicationComponent() override;

    // Records the window as owned; the window's lifetime stays with whoever created it.
    void insertForm(Form* form);
    void removeForm(Form* form);
    QList<Form*> forms() const;

    QString className() const override;
    QString namePath() const override;

private:
    QList<QPointer<Form>> m_forms;
};
