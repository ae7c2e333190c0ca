#include "ModalGuard.h"

#include <QApplication>
#include <QWidget>

ModalGuard::ModalGuard(int limitMs)
    : m_limitMs(limitMs)
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { closeModalWindows(); });
}

void ModalGuard::arm()
{
    m_timer.start(m_limitMs);
}

void ModalGuard::closeModalWindows()
{
    // nested modal windows: the top one first; bounded, a window that will not hide stops it
    for (int i = 0; i < 10; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        ADD_FAILURE() << "the modal window \"" << modal->windowTitle().toStdString() << "\" ("
                      << modal->metaObject()->className() << ") waited " << m_limitMs
                      << " ms for an answer: closed";
        modal->hide();
        if (modal->isVisible())
            return;
    }
}
