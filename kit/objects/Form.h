// Base of the program's windows: a top-level window that owns its named controls and timers.
#pragma once

#include "kit/objects/Persistent.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

class QMenuBar;
class QTimer;
class QEventLoop;
class QWindow;

class Form : public QWidget, public Persistent
{
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Codes of the keys as the windows' FormKeyDown handlers take them: either Enter key is
    // VK_RETURN, Esc VK_ESCAPE, any other key its Qt code.
    static constexpr int VK_RETURN = 13;
    static constexpr int VK_ESCAPE = 27;
    static int keyCodeOf(int qtKey);

    // Controls are children of the client area, placed in its pixels.
    QWidget* client() const { return m_client; }
    void setClientSize(int width, int height);
    QSize clientSize() const;
    // Outer size of the window, frame included, when known.
    QSize outerSize() const;

    // Installs the menu bar above the client area.
    void setMenu(QMenuBar* menu);

    // A named timer owned by the form, stopped.
    QTimer* addTimer(const QString& name, int intervalMs, bool enabled);

    // Creates a control under its design-time name at its place in the parent.
    template <class T>
    static T* place(QWidget* parent, const char* name, int left, int top, int width, int height)
    {
        auto* w = new T(parent);
        w->setObjectName(QString::fromLatin1(name));
        w->setGeometry(left, top, width, height);
        return w;
    }

    // Finds an owned component (control, timer, menu item) by its design-time name, regardless of case.
    QObject* findComponent(const QString& name) const;
    template <class T>
    T* component(const QString& name) const { return qobject_cast<T*>(findComponent(name)); }

    // Shows the window modally and returns when it has been closed; other windows' timers keep
    // running. While it is up it cannot stay minimised; when it closes having the focus, the
    // focus goes back to the modal window beneath it, else to the application's main form.
    void showModal();
    bool isShowingModal() const { return m_modalLoop != nullptr; }

    // The application object that owns the window for name lookups, or none.
    QObject* ownerComponent() const { return m_owner; }
    void setOwnerComponent(QObject* owner) { m_owner = owner; }
    // Set while the window is being read from stored form data: names do not resolve then.
    bool IsLoading() const { return m_loading; }
    void setLoading(bool loading) { m_loading = loading; }

    QString ClassName() const override;
    QString GetNamePath() const override;
    Persistent* GetOwner() const override;

    void centreOnDesktop();

    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // A window manager that maximises, makes full-screen or resizes the fixed-size window anyway
    // is answered by taking the window back to its state and size, once the event is handled.
    void keepFixedSize();
    // While shown modally: whether it keeps the window from input; and its return from being
    // minimised or buried, with the keyboard.
    bool blockedByThis(const QWindow* window) const;
    void bringBack();

    QWidget* m_client;
    QMenuBar* m_menu = nullptr;
    QEventLoop* m_modalLoop = nullptr;
    QPointer<QObject> m_owner;
    bool m_loading = false;
    bool m_activeWhenHidden = false;
    bool m_restoringSize = false;
    QElapsedTimer m_restoreClock;
    int m_restores = 0;
    bool m_remapping = false;
};
