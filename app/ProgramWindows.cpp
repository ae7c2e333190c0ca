#include "app/ProgramWindows.h"

#include "app/MainWindowServices.h"
#include "app/TForm1.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/TForm4.h"
#include "dialogs/TForm7.h"
#include "dialogs/TForm8.h"
#include "kit/platform/Application.h"
#include "kit/objects/ApplicationComponent.h"
#include "kit/platform/ErrorDisplay.h"
#include "kit/controls/ImageListSet.h"

#include <QApplication>

ProgramWindows::ProgramWindows(SoundPlayer& sound, RandomSource& random, const MonotonicClock* clock)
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
    services.showError = [](const QString& message) { ErrorDisplay::show(message); };

    m_form1 = std::make_unique<TForm1>(services);
    // the dialogs stand centred over the main window, whichever window is active
    Application::setMainForm(m_form1.get());

    // owns the windows for name lookups; each dialog joins it when it is made
    m_owner = std::make_unique<ApplicationComponent>();
    m_owner->setObjectName(QStringLiteral("Application"));
    m_owner->insertForm(m_form1.get());
}

ProgramWindows::~ProgramWindows()
{
    // the dialogs first: they use the main window's button faces
    m_form4.reset();
    m_form8.reset();
    m_form7.reset();
    Application::setMainForm(nullptr);
}

TForm7& ProgramWindows::Form7()
{
    if (!m_form7) {
        m_form7 = std::make_unique<TForm7>();
        m_form7->setButtonFaces(m_form1->LMDImageList1()->item(QStringLiteral("drawnButtons")));
        m_owner->insertForm(m_form7.get());
    }
    return *m_form7;
}

TForm8& ProgramWindows::Form8()
{
    if (!m_form8) {
        m_form8 = std::make_unique<TForm8>();
        m_form8->setButtonFaces(m_form1->LMDImageList1()->item(QStringLiteral("drawnButtons")));
        m_owner->insertForm(m_form8.get());
    }
    return *m_form8;
}

TForm4& ProgramWindows::Form4()
{
    if (!m_form4) {
        m_form4 = std::make_unique<TForm4>();
        m_owner->insertForm(m_form4.get());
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
}

void ProgramWindows::showMain()
{
    // placed before it is shown: the window manager maps it where it stays, and the splash, shown
    // at its first activation, is centred over where it really is
    DialogPlacement::centreOnDesktopBeforeShowing(*m_form1);
    m_form1->show();
    m_form1->activateWindow();
}
