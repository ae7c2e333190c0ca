#include "tests/monkey/GameProbe.h"

#include "app/TForm1.h"
#include "dialogs/TForm4.h"
#include "dialogs/TForm7.h"
#include "dialogs/TForm8.h"
#include "game/Playfield.h"
#include "kit/controls/FacedButton.h"
#include "kit/controls/MaskedImageList.h"
#include "kit/controls/Picture.h"
#include "kit/controls/SegmentedProgress.h"
#include "kit/controls/SimpleLabel.h"
#include "tests/monkey/ProgramRun.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QTimer>

ModalWatch::ModalWatch()
{
    qApp->installEventFilter(this);
}

ModalWatch::~ModalWatch()
{
    qApp->removeEventFilter(this);
}

bool ModalWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !w->isWindow())
        return false;
    if (event->type() == QEvent::Show && w->windowModality() != Qt::NonModal) {
        ++m_modalShows;
        // shown again inside the modal session it is already running, or while counted as open
        const auto* form = qobject_cast<const Form*>(w);
        if ((m_open.contains(w) || (form && form->isShowingModal())) && m_fault.isEmpty())
            m_fault = QStringLiteral("modal window %1 shown while it is already open").arg(w->objectName());
        m_open.insert(w);
    } else if (event->type() == QEvent::Hide) {
        m_open.remove(w);
    }
    return false;
}

GameProbe::Screen GameProbe::screen(const ProgramRun& run)
{
    const TForm1* f = run.form1();
    const QString label = f->component<SimpleLabel>(QStringLiteral("Label5"))->Caption();
    const bool yes = !f->component<FacedButton>(QStringLiteral("Button2"))->isHidden();
    const bool no = !f->component<FacedButton>(QStringLiteral("Button3"))->isHidden();
    const bool ok = !f->component<FacedButton>(QStringLiteral("Button4"))->isHidden();
    const bool start = f->component<QAction>(QStringLiteral("N12"))->isEnabled();
    const bool restart = f->component<QAction>(QStringLiteral("mnuNew"))->isEnabled();
    const bool hint = f->component<FacedButton>(QStringLiteral("LMDMMButton1"))->isEnabled();
    const bool clock = f->component<QTimer>(QStringLiteral("Timer1"))->isActive();
    const bool hintRunning = f->component<QTimer>(QStringLiteral("Timer5"))->isActive();
    // the victory message is modal over a game whose timers have stopped
    const bool victoryShown = run.form8()->isShowingModal();

    if (label == QStringLiteral("Начать игру") && ok && !yes && !no && start && !restart && !hint && !clock)
        return Screen::Start;
    if (label == QStringLiteral("Очищаем картинку") && !ok && !yes && !no && !start && restart
        && (clock || victoryShown) && (hint != hintRunning || victoryShown))
        return Screen::Playing;
    if (label == QStringLiteral("Игра окончена. Сыграем еще раз?") && !ok && yes && no && start && !restart
        && !hint && !clock)
        return Screen::Question;
    return Screen::Unknown;
}

const char* GameProbe::name(Screen s)
{
    switch (s) {
    case Screen::Start: return "start";
    case Screen::Playing: return "playing";
    case Screen::Question: return "question";
    case Screen::Unknown: break;
    }
    return "unknown";
}

int GameProbe::litLamp(const ProgramRun& run)
{
    const TForm1* f = run.form1();
    const char* names[] = {"Image1", "Image2", "Image3"};
    const int litImage[] = {1, 3, 5};
    int lit = 0;
    for (int i = 0; i < 3; ++i) {
        const QImage shown = f->component<Picture>(QString::fromLatin1(names[i]))->image();
        if (!shown.isNull() && shown == f->ImageList2()->image(litImage[i]))
            lit = lit == 0 ? i + 1 : -1;
    }
    return lit;
}

QString GameProbe::check(const ProgramRun& run)
{
    const TForm1* f = run.form1();
    const Playfield& field = f->field();
    const int col = field.BrushCol();
    const int row = field.BrushRow();
    if (col < 1 || col > 55 || row < 1 || row > 43)
        return QStringLiteral("brush at column %1, row %2: outside 1..55 / 1..43").arg(col).arg(row);

    // the brush control stands where its cell says, inside the playfield's panel (8 px border)
    const QWidget* brush = f->component<QWidget>(QStringLiteral("FlickerFreePaintBox2"));
    const QPoint expected((col - 1) * 10 + 8, (row - 1) * 10 + 8);
    if (brush->pos() != expected)
        return QStringLiteral("brush control at %1,%2, its cell %3/%4 puts it at %5,%6")
            .arg(brush->x()).arg(brush->y()).arg(col).arg(row).arg(expected.x()).arg(expected.y());

    int uncovered = 0;
    for (std::uint8_t flag : field.ClearedCells())
        uncovered += flag != 0;
    const int progress = f->component<SegmentedProgress>(QStringLiteral("LMDProgress1"))->UserValue();
    if (progress != uncovered)
        return QStringLiteral("progress shows %1, %2 cells are uncovered").arg(progress).arg(uncovered);

    const int lit = litLamp(run);
    if (lit < 0)
        return QStringLiteral("more than one lamp lit");
    const int seconds = f->TotalSeconds();
    const int expectedLamp = seconds == 0 ? 0 : seconds <= 900 ? 1 : seconds <= 1200 ? 2 : 3;
    if (lit != expectedLamp)
        return QStringLiteral("lamp %1 lit after %2 s, expected lamp %3").arg(lit).arg(seconds).arg(expectedLamp);

    if (screen(run) == Screen::Unknown) {
        auto shown = [f](const char* name) { return int(!f->component<QWidget>(QString::fromLatin1(name))->isHidden()); };
        auto on = [f](const char* name) { return int(f->component<QAction>(QString::fromLatin1(name))->isEnabled()); };
        auto runs = [f](const char* name) { return int(f->component<QTimer>(QString::fromLatin1(name))->isActive()); };
        return QStringLiteral("the main window is in none of its three screens: label \"%1\", Да %2 Нет %3 ОК %4, "
                              "Старт %5, Начать заново %6, hint button %7, clock %8, hint timer %9")
            .arg(f->component<SimpleLabel>(QStringLiteral("Label5"))->Caption())
            .arg(shown("Button2")).arg(shown("Button3")).arg(shown("Button4")).arg(on("N12")).arg(on("mnuNew"))
            .arg(int(f->component<QWidget>(QStringLiteral("LMDMMButton1"))->isEnabled()))
            .arg(runs("Timer1")).arg(runs("Timer5"));
    }

    // one window of each kind at most
    QSet<QString> shownNames;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->objectName().isEmpty()) {
            if (shownNames.contains(w->objectName()))
                return QStringLiteral("two windows named %1 are shown").arg(w->objectName());
            shownNames.insert(w->objectName());
        }

    // a dialog is only ever shown modally (its loop may still be unwinding just after it hid)
    const Form* dialogs[] = {run.form4(), run.form7(), run.form8()};
    for (const Form* d : dialogs)
        if (d->isVisible() && !d->isShowingModal())
            return QStringLiteral("%1 is shown without its modal loop").arg(d->objectName());
    return {};
}
