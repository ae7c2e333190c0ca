/*
 * Builds one window with two uses: a start-up splash that a timer closes once its fill is full,
 * and an About window closed by its button. The constructor leaves the controls ready for the
 * splash, and showAbout swaps the fill for the button. Both uses wait in ModalDialog::exec and end
 * through close(), called by Timer1Timer or LMDButton1Click, since closeEvent turns away requests
 * that come from the window system.
 */
#include "dialogs/TForm4.h"

// dialogs
#include "dialogs/ModalDialog.h"
// assets
#include "assets/AssetError.h"
#include "assets/AssetStore.h"
// kit
#include "kit/controls/WindowFonts.h"
#include "kit/controls/Picture.h"
#include "kit/controls/ProgressFill.h"
#include "kit/controls/PushButton.h"
#include "kit/controls/SimpleLabel.h"
#include "kit/platform/X11Display.h"

// Qt
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>
#include <QtDebug>

namespace {

SimpleLabel* label(QWidget* parent, const char* name, QRect r, const QString& text, int fontHeight)
{
    auto* l = Form::place<SimpleLabel>(parent, name, r.x(), r.y(), r.width(), r.height());
    l->setFont(Fonts::courierNew(fontHeight, true));
    l->setCaption(text);
    return l;
}

} // namespace

TForm4::TForm4(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("О программе"));
    // a title bar with no buttons at all
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(Fonts::defaultFont());

    setClientSize(472, 298);
    buildControls();

    // Created after buildControls, because the timer's handler uses LMDProgressFill1.
    Timer1 = addTimer(QStringLiteral("Timer1"), 500, true);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });
}

TForm4::~TForm4() = default;

void TForm4::buildControls()
{
    QWidget* c = client();

    Image1 = place<Picture>(c, "Image1", 10, 10, 96, 96);
    Image1->setTransparent(true);
    try {
        Image1->setImage(AssetStore::aboutPicture());
    } catch (const AssetError& e) {
        // the window stays usable without its picture
        qWarning("%s", e.what());
    }

    LMDSimpleLabel1 = label(c, "LMDSimpleLabel1", {144, 22, 290, 41}, QStringLiteral("Тимбрелка"), 32);
    LMDSimpleLabel1->setSunken3D(true, 2);
    // TIMBRELKA_VERSION must be a string literal: it is joined to the text before it at compile
    // time.
    LMDSimpleLabel2 = label(c, "LMDSimpleLabel2", {144, 72, 123, 24}, QStringLiteral("Версия " TIMBRELKA_VERSION), 19);
    LMDSimpleLabel3 = label(c, "LMDSimpleLabel3", {8, 114, 457, 105},
                            QStringLiteral("Игровая обучающая программа, знакомящая учеников с двойным щелчком мыши"),
                            19);
    LMDSimpleLabel3->setWordWrap(true);
    LMDSimpleLabel3->setAlignment(Qt::AlignCenter);
    LMDSimpleLabel4 = label(c, "LMDSimpleLabel4", {10, 272, 452, 19},
                            QStringLiteral("Для начальной школы. Свободно для учебных целей."), 15);

    LMDProgressFill1 = place<ProgressFill>(c, "LMDProgressFill1", 19, 235, 433, 20);
    LMDProgressFill1->setPosition(0);

    // The button lies across the middle of the fill (x 167 to 306 within 19 to 452), so the two
    // share one place and one of them has to be hidden.
    LMDButton1 = place<PushButton>(c, "LMDButton1", 167, 229, 139, 33);
    LMDButton1->setText(QStringLiteral("ОК"));
    LMDButton1->setFont(Fonts::courierNew(19, true));
    // the focused button answers Enter as well as Space
    LMDButton1->setAutoDefault(true);
    LMDButton1->hide();
    connect(LMDButton1, &PushButton::OnClick, this, [this] { LMDButton1Click(LMDButton1); });
}

void TForm4::showSplash()
{
    // By now Timer1 has been stopped and the button is still hidden, so neither way of closing the
    // window would be left.
    if (splashOver())
        return;
    X11Display::askForTitleBarWithoutButtons(*this);
    ModalDialog::exec(*this, ModalDialog::Placement::CentredOverMainWindow);
}

void TForm4::showAbout()
{
    LMDProgressFill1->hide();
    LMDButton1->show();
    LMDButton1->setFocus();
    X11Display::askForTitleBarWithoutButtons(*this);
    ModalDialog::exec(*this, ModalDialog::Placement::CentredOverMainWindow);
}

// Ticks 1 to 10 move the fill from 10 to 100. Tick 11 makes SplashTicks exceed SplashSteps and
// closes the window, so the full bar stays visible for one interval.
void TForm4::Timer1Timer(QObject*)
{
    ++SplashTicks;
    if (SplashTicks > SplashSteps) {
        Timer1->stop();
        close();
        return;
    }
    LMDProgressFill1->setPosition(SplashTicks * 10);
    // Paints at once instead of waiting for the event loop to get to a queued update.
    LMDProgressFill1->repaint();
}

void TForm4::LMDButton1Click(QObject*)
{
    close();
}

void TForm4::closeEvent(QCloseEvent* event)
{
    // no title-bar buttons: a close request from the window manager (Alt+F4) is refused;
    // only the timer and "ОК" close the window
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    Form::closeEvent(event);
}

void TForm4::keyPressEvent(QKeyEvent* event)
{
    // Esc and other keys reaching the window itself do nothing
    event->accept();
}
