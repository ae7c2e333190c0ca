// SIGTERM and SIGINT as a Qt signal, delivered from the event loop instead of ending the process.
#pragma once

#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    // Handles SIGTERM, and SIGINT unless it was ignored when the program started (a background
    // job of a shell); one object at a time. The previous handlers come back on destruction.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // Whether the handlers are in place (false if the wake-up channel could not be made).
    bool isInstalled() const { return m_notifier != nullptr; }

signals:
    void received(int signalNumber);

private:
    void readPending();

    QSocketNotifier* m_notifier = nullptr;
};
