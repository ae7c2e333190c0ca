// Makes the program follow the desktop's double-click time and distance, whatever Qt platform
// theme is installed:
//  - on X11 while an XSETTINGS manager owns _XSETTINGS_S<screen>: Net/DoubleClickTime and
//    Net/DoubleClickDistance, read again whenever the manager changes them, starts or ends;
//  - otherwise under Plasma: [KDE] DoubleClickInterval of kdeglobals, read again when a
//    kdeglobals file changes;
//  - otherwise Qt's own, from its platform theme.
// The time goes to QStyleHints; the distance, for which Qt has no setter, to the program's own
// DoubleClickFilter, which judges every press.
#pragma once

#include "kit/platform/DoubleClickFilter.h"
#include "kit/platform/XSettings.h"

#include <QAbstractNativeEventFilter>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

struct xcb_connection_t;

class DesktopDoubleClick : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    struct Settings {
        std::optional<int> intervalMs;
        std::optional<int> distance; // device pixels
        bool operator==(const Settings& o) const { return intervalMs == o.intervalMs && distance == o.distance; }
    };
    // the values taken; others are refused with a warning
    static constexpr int MinIntervalMs = 50, MaxIntervalMs = 5000, MaxDistance = 100;

    // Reads the desktop's settings at once and watches them; needs the application object.
    explicit DesktopDoubleClick(QObject* parent = nullptr);
    ~DesktopDoubleClick() override;

    DoubleClickFilter& filter() { return m_filter; }
    // What is applied now, and where it came from ("XSETTINGS", "kdeglobals" or "Qt").
    Settings applied() const { return m_applied; }
    QString source() const { return m_source; }

    // The double-click settings in a decoded XSETTINGS block; a missing, mistyped or
    // out-of-range one is left out (and warned about once).
    static Settings fromXSettings(const XSettings::Parsed& parsed);
    // KDE's interval, if it is in range.
    static Settings fromKde(std::optional<int> intervalMs);

    // Reads the desktop's settings again and applies them.
    void reread();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void apply(const Settings& s, const QString& source);
    void findManager();
    // watches the kdeglobals files and their folders (KDE replaces the file when it writes it)
    void watchKdeGlobals();
    // the manager's settings block; none when there is no manager or its property is unreadable
    std::optional<XSettings::Parsed> readManager();

    DoubleClickFilter m_filter;
    Settings m_applied;
    QString m_source = QStringLiteral("Qt");
    bool m_intervalSet = false;
    QFileSystemWatcher m_kdeWatcher;

    xcb_connection_t* m_x = nullptr;
    std::uint32_t m_root = 0;
    std::uint32_t m_selection = 0; // _XSETTINGS_S<screen>
    std::uint32_t m_settingsAtom = 0; // _XSETTINGS_SETTINGS
    std::uint32_t m_managerAtom = 0; // MANAGER
    std::uint32_t m_owner = 0; // the manager's window, 0 when none
};
