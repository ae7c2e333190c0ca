#include "kit/objects/Form.h"

#include "kit/objects/Ownership.h"

// Qt
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPalette>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdlib>

Form::Form(QWidget* parent)
    : QDialog(parent, Qt::Window)
    , m_client(new QWidget(this))
{
    m_client->setObjectName(QStringLiteral("clientArea"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_client);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // every window of the program: the desktop's button face behind, its window text in front
    const QPalette desktop = QGuiApplication::palette();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, desktop.color(QPalette::Active, QPalette::Button));
    pal.setColor(QPalette::WindowText, desktop.color(QPalette::Active, QPalette::WindowText));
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

QString Form::className() const
{
    return QString::fromLatin1(metaObject()->className());
}

QString Form::namePath() const
{
    return objectName();
}

Persistent* Form::GetOwner() const
{
    return dynamic_cast<Persistent*>(m_owner.data());
}

int Form::exec()
{
    if (m_running)
        return Rejected;
    m_running = true;
    const QPointer<Form> self(this);
    int result = Rejected;
    // where Qt ends the run on the hiding of a remap anyway (Qt 6.8), the run goes on
    do {
        m_remapped = false;
        result = QDialog::exec();
    } while (self && m_remapped && isVisible());
    if (self)
        m_running = false;
    return result;
}

void Form::showAnew()
{
    m_remapping = true;
    hide();
    m_remapping = false;
    m_remapped = true;
    show();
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
    QDialog::resizeEvent(event);
    if (isWindow())
        keepFixedSize();
}

void Form::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isWindow())
        keepFixedSize();
}

void Form::closeEvent(QCloseEvent* event)
{
    // closing hides the window, which ends exec(); QDialog's own would reject() first
    event->accept();
}

void Form::keyPressEvent(QKeyEvent* event)
{
    // not QDialog's: Esc would reject() and Enter click a default button behind the window's
    // own handler
    QWidget::keyPressEvent(event);
}

void Form::showEvent(QShowEvent* event)
{
    // not QDialog's, which centres a window that was never moved over its parent: each window
    // places itself
    QWidget::showEvent(event);
}

void Form::setVisible(bool visible)
{
    // before hiding: some window systems take the activation away as the window goes
    if (!visible && isVisible())
        m_activeWhenHidden = isActiveWindow();
    // shown anew: QDialog would end exec() on the hiding
    if (m_remapping)
        QWidget::setVisible(visible);
    else
        QDialog::setVisible(visible);
}
