// KDE's double-click time, kept in kdeglobals ([KDE] DoubleClickInterval, in ms), as Plasma's
// mouse settings write it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace KdeGlobals {

// True when the session is Plasma's (XDG_CURRENT_DESKTOP names KDE, or KDE_FULL_SESSION is set).
bool isPlasmaSession();

// The kdeglobals files in the order KDE reads them, the one that wins first: the user's
// (XDG_CONFIG_HOME, else ~/.config), then those of XDG_CONFIG_DIRS (else /etc/xdg).
QStringList files();

// DoubleClickInterval of group [KDE] in one file's text; none when absent or not a number.
std::optional<int> doubleClickInterval(const QByteArray& text);

// The value of the first of files() that has one; none when no file has.
std::optional<int> readDoubleClickInterval();

} // namespace KdeGlobals
