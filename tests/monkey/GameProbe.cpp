/*
 * Judges the running game by reading its windows, timers and playfield and comparing them with
 * each other. ModalWatch collects modal windows as they show and hide, GameProbe compares one
 * moment's state and keeps nothing between calls, and VictoryCheck carries the hint count of the
 * current game until the victory message appears. VictoryCheck::observe has to be called regularly
 * during play, because it learns of hints only by seeing their timer change state. The expected
 * clock value comes from the ticks counted by ProgramRun, not from the program.
 */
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
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

ModalWatch::ModalWatch()
{
    // A filter on the application object sees the events of all its widgets, so the QApplication
    // must exist before this object and outlive it.
    qApp->installEventFilter(this);
}

ModalWatch::~ModalWatch()
{
    qApp->removeEventFilter(this);
}

bool ModalWatch::eventFilter(QObject* watched, QEvent* event)
{
    // Both exits return false, so the filter only observes and the events still reach their
    // windows.
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
        return false;
    // Show and Hide also go to QWindow objects and to child widgets; only top-level widgets count,
    // or one window would be handled more than once.
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !w->isWindow())
        return false;
    if (event->type() == QEvent::Show && w->windowModality() != Qt::NonModal) {
        ++m_modalShows;
        // shown again while counted as open
        if (m_open.contains(w) && m_fault.isEmpty())
            m_fault = QStringLiteral("modal window %1 shown while it is already open").arg(w->objectName());
        m_open.insert(w);
    } else if (event->type() == QEvent::Hide) {
        // Hiding ends the open state, so the same dialog may be shown again later without a fault.
        // Removing a window that was never entered does nothing.
        m_open.remove(w);
    }
    return false;
}

// A screen is recognised only when the label, buttons, menu commands and timers all agree. A
// mixture of two screens gives Unknown, which check() reports as a fault.
GameProbe::Screen GameProbe::screen(const ProgramRun& run)
{
    const TForm1* f = run.form1();
    const QString label = f->component<SimpleLabel>(QStringLiteral("Label5"))->Caption();
    // isHidden() reads the button's own state, so the result does not depend on whether the main
    // window is visible.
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
    // During play exactly one of the hint button and the hint timer is on: a running hint gives
    // false and true, which passes, while both on or both off fails. The victory message lifts
    // this rule and the one for the clock.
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
        // An empty picture is ruled out first, since two null images compare equal and a missing
        // list image would then count as a lit lamp.
        const QImage shown = f->component<Picture>(QString::fromLatin1(names[i]))->image();
        if (!shown.isNull() && shown == f->ImageList2()->image(litImage[i]))
            lit = lit == 0 ? i + 1 : -1;
    }
    // With lamps 1 and 3 lit, the value goes from 0 to 1 and then to -1; a further match would
    // keep it at -1.
    return lit;
}

// Stops at the first broken rule, so the text names one fault even when several hold.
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
    // Cells are 10 px wide and high and counted from 1: column 1 stands at x = 8, column 55 at
    // 548, and row 43 at y = 428.
    const QPoint expected((col - 1) * 10 + 8, (row - 1) * 10 + 8);
    if (brush->pos() != expected)
        return QStringLiteral("brush control at %1,%2, its cell %3/%4 puts it at %5,%6")
            .arg(brush->x()).arg(brush->y()).arg(col).arg(row).arg(expected.x()).arg(expected.y());

    int uncovered = 0;
    // Any nonzero flag counts as one cell, so the sum is a number of cells whatever the flag's
    // value.
    for (std::uint8_t flag : field.ClearedCells())
        uncovered += flag != 0;
    const int progress = f->component<SegmentedProgress>(QStringLiteral("LMDProgress1"))->UserValue();
    if (progress != uncovered)
        return QStringLiteral("progress shows %1, %2 cells are uncovered").arg(progress).arg(uncovered);

    const int lit = litLamp(run);
    if (lit < 0)
        return QStringLiteral("more than one lamp lit");
    const int seconds = f->TotalSeconds();
    // No lamp at 0 s, the first for 1 to 900, the second for 901 to 1200 and the third from 1201
    // on.
    const int expectedLamp = seconds == 0 ? 0 : seconds <= 900 ? 1 : seconds <= 1200 ? 2 : 3;
    if (lit != expectedLamp)
        return QStringLiteral("lamp %1 lit after %2 s, expected lamp %3").arg(lit).arg(seconds).arg(expectedLamp);

    // The message lists the same values that screen() tested, with 1 for shown, enabled or
    // running, so the one that does not fit can be found.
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
    // Windows without an object name are skipped, as nothing tells which kind they are.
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

namespace {

// The score as players are told it is worked out, written out here on its own.
int expectedScore(int hints, int seconds)
{
    // Two hints and 200 s give 100 + 60 + 60 = 220; no hints and less than 120 s give the highest
    // score, 300.
    int score = 100;
    if (hints < 5)
        score += 100 - 20 * hints;
    // The time bonus meets at the border: 119 s gives 100, and 120 s gives (320 - 120) / 2 = 100.
    // Integer division makes it 0 at 319 s.
    if (seconds < 120)
        score += 100;
    else if (seconds < 320)
        score += (320 - seconds) / 2;
    return score;
}

// "mm:ss" (minutes may have more digits) as seconds, -1 when it reads otherwise
int clockSeconds(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{2,}):([0-5]\\d)$"));
    const QRegularExpressionMatch m = form.match(text);
    // "02:05" gives 125 and "100:00" gives 6000. The -1 can never equal a tick count, so an
    // unreadable clock fails the comparison in check().
    return m.hasMatch() ? m.captured(1).toInt() * 60 + m.captured(2).toInt() : -1;
}

} // namespace

// Called many times while one message is up, but checks it once; the flag is cleared when the
// message goes, so the next victory is checked again.
QString VictoryCheck::observe(const ProgramRun& run)
{
    const TForm1* f = run.form1();
    // The reset comes before the hint timer is read, so a hint already running in the new game
    // counts as its first.
    if (run.gameMark() != m_gameMark) {
        m_gameMark = run.gameMark();
        m_hints = 0;
        m_hintRunning = false;
    }
    // a hint starts with one press of its button and runs over several ticks, so no event
    // starts and ends one: each start is seen here
    const bool hintRunning = f->component<QTimer>(QStringLiteral("Timer5"))->isActive();
    // Only the change from stopped to running counts, so a hint seen at several calls adds one.
    if (hintRunning && !m_hintRunning)
        ++m_hints;
    m_hintRunning = hintRunning;

    // The title is compared too, because Form8 being modal does not by itself mean a victory.
    const bool victoryShown = run.form8()->isShowingModal() && run.form8()->windowTitle() == QStringLiteral("Победа!");
    if (!victoryShown) {
        m_messageChecked = false;
        return {};
    }
    if (m_messageChecked)
        return {};
    m_messageChecked = true;
    ++m_victories;
    return check(run);
}

QString VictoryCheck::check(const ProgramRun& run) const
{
    const TForm1* f = run.form1();
    if (!f->field().allCleared())
        return QStringLiteral("victory with %1 cells covered").arg(Playfield::CellCount - f->field().clearedCount());

    // what the playfield shows is the clear picture, pixel for pixel
    QWidget* box = f->component<QWidget>(QStringLiteral("FlickerFreePaintBox1"));
    // grab() renders the widget itself, so the message window lying over it does not appear in the
    // image. Both images get the same format because QImage also compares formats.
    const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage clear = f->ClearBitmap().convertToFormat(QImage::Format_RGB32);
    if (shown != clear) {
        int differing = 0;
        // Only the area common to both images is compared, so a pure size difference can report 0
        // pixels; the sizes in the text then explain it.
        for (int y = 0; y < std::min(shown.height(), clear.height()); ++y)
            for (int x = 0; x < std::min(shown.width(), clear.width()); ++x)
                differing += shown.pixel(x, y) != clear.pixel(x, y);
        return QStringLiteral("the playfield at the victory is not the clear picture: %1x%2 shown against %3x%4, "
                              "%5 pixels differ")
            .arg(shown.width()).arg(shown.height()).arg(clear.width()).arg(clear.height()).arg(differing);
    }

    const QString clockText = f->component<SimpleLabel>(QStringLiteral("LMDSimpleLabel1"))->Caption();
    const int seconds = clockSeconds(clockText);
    if (seconds != run.clockTicks())
        return QStringLiteral("the clock shows \"%1\" at the victory, %2 s were ticked in the game")
            .arg(clockText).arg(run.clockTicks());

    const QString message = run.form8()->component<SimpleLabel>(QStringLiteral("LMDSimpleLabel1"))->Caption();
    // The score uses the seconds read from the clock's caption, already found equal to the ticks
    // counted.
    const QString expected = QStringLiteral("Поздравляем с успехом!\r\nВаши очки: %1.").arg(expectedScore(m_hints, seconds));
    if (message != expected)
        return QStringLiteral("the victory message reads \"%1\", expected \"%2\" (%3 hints, clock %4)")
            .arg(message, expected).arg(m_hints).arg(clockText);
    return {};
}
