// The game's invariants, read from the running windows after every event.
#pragma once

#include <QObject>
#include <QSet>
#include <QString>

class ProgramRun;
class QWidget;

// Watches every window's show and hide: a modal window shown while it is already open is a fault.
class ModalWatch : public QObject
{
public:
    ModalWatch();
    ~ModalWatch() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // the first fault seen, empty while none
    QString fault() const { return m_fault; }
    int modalShows() const { return m_modalShows; }

private:
    QSet<QWidget*> m_open;
    QString m_fault;
    int m_modalShows = 0;
};

class GameProbe
{
public:
    enum class Screen { Start, Playing, Question, Unknown };

    // Empty when every invariant holds, else what does not.
    static QString check(const ProgramRun& run);
    static Screen screen(const ProgramRun& run);
    static const char* name(Screen s);
    // 0 when no lamp is lit, else the lit lamp 1..3; -1 when more than one is lit
    static int litLamp(const ProgramRun& run);
};

// Follows each game from outside (its clock ticks and the hints started in it) and checks every
// victory while its message is up: every cell uncovered, the playfield showing the clear picture,
// the clock showing the seconds ticked, and the score the formula for the hints used and that clock.
class VictoryCheck
{
public:
    // After every event, and inside the victory message's loop; empty while all holds.
    QString observe(const ProgramRun& run);
    int victories() const { return m_victories; }

private:
    QString check(const ProgramRun& run) const;

    long m_gameMark = -1;
    int m_hints = 0;
    bool m_hintRunning = false;
    bool m_messageChecked = false;
    int m_victories = 0;
};
