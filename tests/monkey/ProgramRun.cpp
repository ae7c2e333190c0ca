#include "tests/monkey/ProgramRun.h"

#include "app/TForm1.h"
#include "assets/SdlSoundPlayer.h"
#include "dialogs/TForm4.h"
#include "dialogs/TForm7.h"
#include "dialogs/TForm8.h"
#include "kit/ImageListSet.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

namespace {
constexpr int Never = 24 * 3600 * 1000;
}

ProgramRun::ProgramRun(unsigned seed)
    : m_random(seed)
    , m_sound(std::make_unique<SdlSoundPlayer>(SdlSoundPlayer::Open::Now))
{
    MainWindowServices services;
    services.sound = m_sound.get();
    services.random = &m_random;
    services.showMessage = [this](const QString& message, const QString& caption, int kind) {
        if (m_form8)
            m_form8->InitializeAndShow(message, caption, kind);
    };
    services.showSplash = [this] {
        if (m_form4)
            m_form4->ShowSplash();
    };
    services.showAbout = [this] {
        if (m_form4)
            m_form4->ShowAbout();
    };
    services.showHelp = [this](int document, const QString& caption) {
        if (m_form7)
            m_form7->ShowDocument(document, caption);
    };
    m_form1 = std::make_unique<TForm1>(services);
    MaskedImageList* faces = m_form1->LMDImageList1()->item(QStringLiteral("drawnButtons"));
    m_form7 = std::make_unique<TForm7>();
    m_form7->setButtonFaces(faces);
    m_form8 = std::make_unique<TForm8>();
    m_form8->setButtonFaces(faces);
    m_form4 = std::make_unique<TForm4>();

    for (const char* name : {"Timer1", "Timer2", "Timer3", "Timer4", "Timer5"})
        timer(name)->setInterval(Never);
    splashTimer()->setInterval(Never);
    m_form1->show();
    m_form1->activateWindow();
}

ProgramRun::~ProgramRun()
{
    // the windows go before the sound player and the random source they use
    m_form4.reset();
    m_form8.reset();
    m_form7.reset();
    m_form1.reset();
}

QTimer* ProgramRun::timer(const char* name) const
{
    return m_form1->component<QTimer>(QString::fromLatin1(name));
}

QTimer* ProgramRun::splashTimer() const
{
    return m_form4->component<QTimer>(QStringLiteral("Timer1"));
}

void ProgramRun::tick(const char* name)
{
    QTimer* t = timer(name);
    if (!t || !t->isActive())
        return;
    const QByteArray n(name);
    if (n == "Timer1")
        m_form1->Timer1Timer(t);
    else if (n == "Timer2")
        m_form1->Timer2Timer(t);
    else if (n == "Timer3")
        m_form1->Timer3Timer(t);
    else if (n == "Timer4")
        m_form1->Timer4Timer(t);
    else if (n == "Timer5")
        m_form1->Timer5Timer(t);
}

void ProgramRun::tickSplash()
{
    QTimer* t = splashTimer();
    if (t && t->isActive())
        m_form4->Timer1Timer(t);
}

QWidget* ProgramRun::reachableWindow() const
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return m_form1.get();
}

QPoint ProgramRun::inWindow(const QWidget* w, QPoint p)
{
    return w->mapTo(w->window(), p);
}

QWindow* ProgramRun::windowOf(const QWidget* w)
{
    return w->window()->windowHandle();
}
