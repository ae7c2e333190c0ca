// Base of the program's windows: a top-level window that owns its named controls and timers.
// A QDialog, so that a window shown modally is run by exec(); none of QDialog's own keys, closing
// or placing applies: Esc and Enter reach the window's key handler like any other key.
#pragma once

#include "kit/objects/Persistent.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

class QMenuBar;
class QTimer;

class Form : public QDialog, public Persistent
{
    Q_OBJECT
public:
    // A dialog's parent is the window it belongs to: it stays above that window and is deleted with it.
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

    // QDialog's, refusing (Rejected at once) while the window's run has not returned yet: a window
    // closed and asked to show again in the same event would otherwise meet a run still unwinding.
    int exec() override;
    // From exec() showing the window until exec() returns.
    bool isShowingModal() const { return m_running; }
    // Whether the window had the keyboard when it was last hidden.
    bool wasActiveWhenHidden() const { return m_activeWhenHidden; }
    // Unmaps the window and maps it again without ending exec(): a window shown anew comes up
    // restored and active where the window system lets no client restore or activate itself.
    void showAnew();

    // The application object that owns the window for name lookups, or none.
    QObject* ownerComponent() const { return m_owner; }
    void setOwnerComponent(QObject* owner) { m_owner = owner; }
    // Set while the window is being read from stored form data: names do not resolve then.
    bool isLoading() const { return m_loading; }
    void setLoading(bool loading) { m_loading = loading; }

    QString className() const override;
    QString namePath() const override;
    Persistent* GetOwner() const override;

    void centreOnDesktop();

    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // A window manager that maximises, makes full-screen or resizes the fixed-size window anyway
    // is answered by taking the window back to its state and size, once the event is handled.
    void keepFixedSize();

    QWidget* m_client;
    QMenuBar* m_menu = nullptr;
    QPointer<QObject> m_owner;
    bool m_loading = false;
    bool m_activeWhenHidden = false;
    bool m_restoringSize = false;
    QElapsedTimer m_restoreClock;
    int m_restores = 0;
    bool m_remapping = false;
    bool m_remapped = false;
    bool m_running = false;
};
