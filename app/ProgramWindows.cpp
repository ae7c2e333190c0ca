#include "app/ProgramWindows.h"

#include "app/MainWindowServices.h"
#include "app/TForm1.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/TForm4.h"
#include "dialogs/TForm7.h"
#include "dialogs/TForm8.h"
#include "kit/objects/ApplicationComponent.h"
#include "kit/platform/ErrorDisplay.h"
#include "kit/controls/ImageListSet.h"

#include <QApplication>

ProgramWindows::ProgramWindows(SoundPlayer& sound, RandomSource& random, const MonotonicClock* clock)
    : m_showError([](const QString& message) { ErrorDisplay::show(message); })
{
    MainWindowServices services;
    services.sound = &sound;
    services.random = &random;
    services.clock = clock;
    services.showMessage = [this](const QString& message, const QString& caption, int kind) {
        Form8().InitializeAndShow(message, caption, kind);
    };
    services.showSplash = [this] { Form4().showSplash(); };
    services.showAbout = [this] { Form4().showAbout(); };
    services.showHelp = [this](int document, const QString& caption) { Form7().showDocument(document, caption); };
    services.showError = m_showError;

    m_form1 = std::make_unique<TForm1>(services);

    // owns the windows for name lookups; each dialog joins it when it is made
    m_owner = std::make_unique<ApplicationComponent>();
    m_owner->setObjectName(QStringLiteral("Application"));
    m_owner->insertForm(m_form1.get());
}

// the dialogs go with the main window, their parent
ProgramWindows::~ProgramWindows() = default;

TForm7& ProgramWindows::Form7()
{
    if (!m_form7) {
        m_form7 = new TForm7(m_form1.get(), TForm7::storedForm(), m_showError);
        m_form7->setButtonFaces(m_form1->LMDImageList1()->item(QStringLiteral("drawnButtons")));
        m_owner->insertForm(m_form7);
    }
    return *m_form7;
}

TForm8& ProgramWindows::Form8()
{
    if (!m_form8) {
        m_form8 = new TForm8(m_form1.get());
        m_form8->setButtonFaces(m_form1->LMDImageList1()->item(QStringLiteral("drawnButtons")));
        m_owner->insertForm(m_form8);
    }
    return *m_form8;
}

TForm4& ProgramWindows::Form4()
{
    if (!m_form4) {
        m_form4 = new TForm4(m_form1.get());
        m_owner->insertForm(m_form4);
    }
    return *m_form4;
}

void ProgramWindows::configureApplication()
{
    QApplication::setApplicationName(QStringLiteral("Тимбрелка"));
    // no display name: Qt would append it to every other window's title
    QGuiApplication::setDesktopFileName(QStringLiteral("org.timbrelka.Timbrelka"));
    // the main window ends the program; dialogs closing must not
    QApplication::setQuitOnLastWindowClosed(false);
    // the dialogs are the main window's children: their native windows must not make the main
    // window's controls native windows too, as Qt does with the siblings of a native widget
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
}

void ProgramWindows::showMain()
{
    // placed before it is shown: the window manager maps it where it stays, and the splash, shown
    // at its first activation, is centred over where it really is
    DialogPlacement::centreOnDesktopBeforeShowing(*m_form1);
    m_form1->show();
    m_form1->activateWindow();
}
