#include "kit/objects/Form.h"

#include "kit/platform/Application.h"
#include "kit/platform/X11Display.h"
#include "kit/platform/X11FocusWatch.h"
#include "kit/objects/Ownership.h"
#include "kit/controls/SystemColors.h"

// Qt
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QVBoxLayout>

#include <cstdlib>

Form::Form(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_client(new QWidget(this))
{
    m_client->setObjectName(QStringLiteral("clientArea"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_client);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // every window of the program: button-face background, window-text writing
    QPalette pal = palette();
    pal.setColor(QPalette::Window, SystemColors::clBtnFace());
    pal.setColor(QPalette::WindowText, SystemColors::clWindowText());
    setPalette(pal);
    setAutoFillBackground(true);
}

Form::~Form() = default;

int Form::keyCodeOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    default:
        return qtKey;
    }
}

void Form::setClientSize(int width, int height)
{
    m_client->setFixedSize(width, height);
    layout()->activate();
}

QSize Form::clientSize() const
{
    return m_client->size();
}

QSize Form::outerSize() const
{
    const QRect frame = frameGeometry();
    return frame.isValid() ? frame.size() : size();
}

void Form::setMenu(QMenuBar* menu)
{
    m_menu = menu;
    static_cast<QVBoxLayout*>(layout())->setMenuBar(menu);
}

QTimer* Form::addTimer(const QString& name, int intervalMs, bool enabled)
{
    auto* timer = new QTimer(this);
    timer->setObjectName(name);
    timer->setInterval(intervalMs);
    if (enabled)
        timer->start();
    return timer;
}

QObject* Form::findComponent(const QString& name) const
{
    return Ownership::findComponent(this, name);
}

QString Form::ClassName() const
{
    return QString::fromLatin1(metaObject()->className());
}

QString Form::GetNamePath() const
{
    return objectName();
}

Persistent* Form::GetOwner() const
{
    return dynamic_cast<Persistent*>(m_owner.data());
}

void Form::showModal()
{
    if (m_modalLoop)
        return;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    m_modalLoop = &loop;
    QPointer<Form> self(this);
    // Window managers that let a click activate the window this one blocks (KWin), or minimise
    // this one although it asks for no such button, and tell nothing of it (KDE on Wayland): when
    // a window of the program that this one blocks gets the focus, this one comes back with it.
    // Qt asks for the focus to come back itself, which KWin refuses.
    const auto focusedIn = [this](QWindow* focus) {
        if (focus && blockedByThis(focus))
            QTimer::singleShot(0, this, [this] { bringBack(); });
    };
    const QMetaObject::Connection focusWatch = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, focusedIn);
    {
        const X11FocusWatch x11FocusWatch(focusedIn);
        loop.exec(QEventLoop::DialogExec);
    }
    disconnect(focusWatch);
    if (!self)
        return;
    m_modalLoop = nullptr;
    // without a window manager nobody else moves the focus on: it would stay on the root window,
    // and the main window would take no key until clicked
    if (m_activeWhenHidden) {
        QWidget* next = QApplication::activeModalWidget();
        if (!next)
            next = Application::mainForm();
        if (next && next != this && next->isVisible()) {
            next->raise();
            next->activateWindow();
        }
    }
}

bool Form::blockedByThis(const QWindow* window) const
{
    if (!m_modalLoop || QApplication::activeModalWidget() != this || !window->isVisible())
        return false;
    // this window, its own popups and windows shown above it are not blocked
    for (const QWindow* w = window; w; w = w->transientParent())
        if (w == windowHandle())
            return false;
    return true;
}

void Form::bringBack()
{
    if (!m_modalLoop || !isVisible())
        return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // a Wayland client cannot activate or restore itself; a window shown anew comes up
        // active and restored: the modal wait goes on meanwhile
        m_remapping = true;
        hide();
        m_remapping = false;
    }
    show();
    raise();
    activateWindow();
    X11Display::askToActivate(*this);
}

void Form::centreOnDesktop()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize outer = outerSize();
    move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

namespace {
constexpr Qt::WindowStates enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;
}

void Form::keepFixedSize()
{
    if (m_restoringSize || !isVisible() || minimumSize() != maximumSize())
        return;
    // at a fractional scale the window manager's whole pixels may come back one logical pixel off
    const int slack = qFuzzyCompare(devicePixelRatioF(), qRound(devicePixelRatioF())) ? 0 : 1;
    const QSize fixed = minimumSize();
    const auto offSize = [this, fixed, slack] {
        return std::abs(width() - fixed.width()) > slack || std::abs(height() - fixed.height()) > slack;
    };
    if (!(windowState() & enlarged) && !offSize())
        return;
    // a window manager that insists (a tiling one) is left to have its way rather than fought
    if (!m_restoreClock.isValid() || m_restoreClock.hasExpired(5000)) {
        m_restoreClock.start();
        m_restores = 0;
    }
    if (++m_restores > 10)
        return;
    m_restoringSize = true;
    QPointer<Form> self(this);
    QTimer::singleShot(0, this, [self, fixed, offSize] {
        if (!self)
            return;
        self->m_restoringSize = false;
        if (self->windowState() & enlarged)
            self->setWindowState(self->windowState() & ~enlarged);
        if (offSize())
            self->resize(fixed);
    });
}

void Form::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isWindow())
        keepFixedSize();
}

void Form::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isWindow())
        keepFixedSize();
    // a window manager that offers to minimise a modal window anyway: bring it straight back,
    // since nothing else of the program would take input until it is found again
    if (event->type() == QEvent::WindowStateChange && m_modalLoop && (windowState() & Qt::WindowMinimized)) {
        QPointer<Form> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->bringBack();
        });
    }
}

void Form::closeEvent(QCloseEvent* event)
{
    event->accept();
}

void Form::setVisible(bool visible)
{
    // before hiding: some window systems take the activation away as the window goes
    if (!visible && isVisible())
        m_activeWhenHidden = isActiveWindow();
    QWidget::setVisible(visible);
}

void Form::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous() || m_remapping)
        return;
    if (m_modalLoop)
        m_modalLoop->quit();
}
