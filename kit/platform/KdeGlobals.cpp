/*
 * Finds KDE's double-click time by reading the kdeglobals files as text. The environment decides
 * which files are looked at and in which order, and the search stops at the first file that yields
 * a number. The range is not checked here.
 */
#include "kit/platform/KdeGlobals.h"

#include <QFile>
#include <QList>

namespace KdeGlobals {

namespace {
// a kdeglobals file is a few kilobytes; anything far larger is not read
constexpr qint64 MaxFileBytes = 1 << 20;

// "Name[$i]" and "[KDE][$i]": KDE's markers after a key or group name
QByteArray withoutMarkers(QByteArray name)
{
    // Cuts at the first bracket, so "DoubleClickInterval[$i]" is compared as
    // "DoubleClickInterval".
    const int bracket = name.indexOf('[');
    if (bracket >= 0)
        name.truncate(bracket);
    return name.trimmed();
}
} // namespace

bool isPlasmaSession()
{
    const QList<QByteArray> desktops = qgetenv("XDG_CURRENT_DESKTOP").split(':');
    for (const QByteArray& d : desktops)
        if (d.trimmed().compare("KDE", Qt::CaseInsensitive) == 0)
            return true;
    return !qEnvironmentVariableIsEmpty("KDE_FULL_SESSION");
}

QStringList files()
{
    QStringList result;
    QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Without XDG_CONFIG_HOME and HOME there is no user's file, and the system-wide ones alone are
    // listed.
    if (home.isEmpty() && !qEnvironmentVariableIsEmpty("HOME"))
        home = qEnvironmentVariable("HOME") + QStringLiteral("/.config");
    if (!home.isEmpty())
        result << home + QStringLiteral("/kdeglobals");
    QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/etc/xdg");
    for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        result << dir + QStringLiteral("/kdeglobals");
    return result;
}

std::optional<int> doubleClickInterval(const QByteArray& text)
{
    bool inKde = false;
    std::optional<int> found;
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            const int end = line.indexOf(']');
            // The name ends at the first closing bracket: "[KDE][$i]" gives "KDE" and opens the
            // group, while any other header closes it.
            inKde = end > 0 && line.mid(1, end - 1).trimmed() == "KDE";
            continue;
        }
        const int eq = line.indexOf('=');
        if (!inKde || eq <= 0 || withoutMarkers(line.left(eq)) != "DoubleClickInterval")
            continue;
        bool ok = false;
        const int value = line.mid(eq + 1).trimmed().toInt(&ok);
        // the last one in a file wins, as KDE reads it
        if (ok)
            found = value;
    }
    return found;
}

std::optional<int> readDoubleClickInterval()
{
    for (const QString& path : files()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // A file that opens but lacks the key passes the search on to the next, just as one that
        // cannot be opened does.
        if (const std::optional<int> v = doubleClickInterval(file.read(MaxFileBytes)))
            return v;
    }
    return std::nullopt;
}

} // namespace KdeGlobals
