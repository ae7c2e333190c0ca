// Forms made for the tests: published handlers of each kind, and handlers that must not be found.
#pragma once

#include "kit/objects/Form.h"
#include "kit/formstream/Error.h"
#include "support/QtPrinters.h"

#include <QStringList>

#include <functional>

class HostForm : public Form
{
    Q_OBJECT
public:
    explicit HostForm(QWidget* parent = nullptr) : Form(parent) {}

    QStringList calls;
    // Set only by Button1Click and Invokable; not owned.
    QObject* lastSender = nullptr;
    // Optional; DoWork runs it after recording its own name.
    std::function<void()> onDoWork;

public slots:
    void Button1Click(QObject* Sender) { calls << QStringLiteral("Button1Click"); lastSender = Sender; }
    void DoWork()
    {
        calls << QStringLiteral("DoWork");
        if (onDoWork)
            onDoWork();
    }
    void TakesNumber(int) { calls << QStringLiteral("TakesNumber"); }
    void Fails(QObject*) { throw Error(QStringLiteral("handler failed")); }
    // exactly 255 characters long
    void Looooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooog() { calls << QStringLiteral("Long"); }

public:
    // Invokable but not a slot: the meta-object lists it as a plain method.
    Q_INVOKABLE void Invokable(QObject* Sender) { calls << QStringLiteral("Invokable"); lastSender = Sender; }
    Q_INVOKABLE int ReturnsValue() { return 1; }

signals:
    // Signals are in the meta-object's method list too, with the same signature as a real handler.
    void Fired(QObject* Sender);

private slots:
    // The meta-object lists private slots as well, marked with private access.
    void Hidden(QObject*) {}
};

class DerivedHostForm : public HostForm
{
    Q_OBJECT
public slots:
    // Belongs to the derived class's own meta-object; the inherited handlers come from HostForm's.
    void Extra() { calls << QStringLiteral("Extra"); }
};
