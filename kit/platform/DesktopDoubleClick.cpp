/*
 * Keeps Qt's double-click time and the filter's mouse distance in step with the desktop.
 * Construction sets up the sources, X11 first and then kdeglobals, and ends in reread(), which
 * picks the source and hands its values to apply(). Later changes come in as native X11 events or
 * file watcher signals and take the same way through reread(). The manager's window is the shared
 * state: while it is non-zero, changes to kdeglobals are watched but do not cause a reread.
 */
#include "kit/platform/DesktopDoubleClick.h"

#include "kit/platform/KdeGlobals.h"
#include "kit/platform/X11Display.h"

// Qt
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStyleHints>

#include <xcb/xcb.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// Adds to the events this connection hears from the window; false when the window is gone.
bool listenTo(xcb_connection_t* c, xcb_window_t w, std::uint32_t mask)
{
    // An event mask is set as a whole for each client, so the mask in force is read first and the
    // new bits are joined to it; writing mask alone would silence events Qt has asked for.
    xcb_get_window_attributes_reply_t* attributes
        = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    if (!attributes)
        return false;
    // the connection is Qt's: keep what it listens to already
    const std::uint32_t value = attributes->your_event_mask | mask;
    std::free(attributes);
    // The checked request waits for the server's verdict, which is how a window destroyed after
    // the first query still gives false.
    xcb_generic_error_t* error
        = xcb_request_check(c, xcb_change_window_attributes_checked(c, w, XCB_CW_EVENT_MASK, &value));
    std::free(error);
    return !error;
}

// a warning once for each distinct complaint, not at every change the desktop makes; a desktop
// that keeps making new ones is heard no further
void warnOnce(const QString& text)
{
    static std::set<QString> said;
    constexpr std::size_t MaxWarnings = 32;
    // The size is tested before the insert, so the set stops growing at 32 texts; after that even
    // a new complaint is silent.
    if (said.size() < MaxWarnings && said.insert(text).second)
        qWarning("%s", qPrintable(text));
}

// Gives a value only when the name is present, holds an integer and lies within low..high, both
// ends included. With 50..5000 a time of 50 is taken and one of 49 is refused with a warning; a
// name that is absent is refused silently, since a manager need not publish it.
std::optional<int> integerSetting(const XSettings::Parsed& parsed, const char* name, int low, int high, const char* unit)
{
    const auto it = parsed.values.find(name);
    if (it == parsed.values.end())
        return std::nullopt;
    const auto* v = std::get_if<std::int32_t>(&it->second);
    if (!v) {
        warnOnce(QStringLiteral("XSETTINGS %1 is not an integer; Qt's own value is used").arg(QLatin1String(name)));
        return std::nullopt;
    }
    if (*v < low || *v > high) {
        warnOnce(QStringLiteral("XSETTINGS %1 %2 %3 is outside %4..%5; Qt's own value is used")
                     .arg(QLatin1String(name)).arg(*v).arg(QLatin1String(unit)).arg(low).arg(high));
        return std::nullopt;
    }
    return *v;
}

// the property is a few kilobytes; a manager that publishes more than this is not believed
constexpr std::uint32_t MaxPropertyBytes = 1 << 20;

} // namespace

DesktopDoubleClick::DesktopDoubleClick(QObject* parent)
    : QObject(parent)
{
    m_x = X11Display::connection();
    if (m_x) {
        // With DISPLAY at ":0.1" the screen is 1, so the second root window and the selection
        // _XSETTINGS_S1 are used; xcb_parse_display returns 0 when it fails, and then screen 0 is
        // assumed.
        int screen = 0;
        char* host = nullptr;
        int display = 0;
        // the screen named in DISPLAY, as Qt opened it
        if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
            screen = 0;
        std::free(host);
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_x));
        for (int i = 0; it.rem > 0 && i < screen; ++i)
            xcb_screen_next(&it);
        if (it.rem > 0)
            m_root = it.data->root;
        m_selection = X11Display::atom(m_x, ("_XSETTINGS_S" + std::to_string(screen)).c_str());
        m_settingsAtom = X11Display::atom(m_x, "_XSETTINGS_SETTINGS");
        m_managerAtom = X11Display::atom(m_x, "MANAGER");
        if (!m_root || !m_selection || !m_settingsAtom || !m_managerAtom) {
            // A null connection switches off the whole X11 side: findManager(), readManager(), the
            // event filter and the destructor all test it. The connection is Qt's, so it is
            // dropped here and not closed.
            m_x = nullptr;
        } else {
            // a manager that starts announces itself to the root window's structure listeners
            listenTo(m_x, m_root, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
            // Listening to the root window comes before the first search, so a manager that starts
            // in between is either found by findManager() or announced by an event.
            QCoreApplication::instance()->installNativeEventFilter(this);
            findManager();
        }
    }
    if (KdeGlobals::isPlasmaSession()) {
        // The watches are renewed before reading, because a file that was replaced has lost its
        // watch. The reread is left out while a manager is known, as its settings come before
        // KDE's.
        const auto changed = [this] {
            watchKdeGlobals();
            if (!m_owner)
                reread();
        };
        connect(&m_kdeWatcher, &QFileSystemWatcher::fileChanged, this, changed);
        connect(&m_kdeWatcher, &QFileSystemWatcher::directoryChanged, this, changed);
        watchKdeGlobals();
    }
    // Runs on every platform, so the source and the values are settled even without X11 or Plasma.
    reread();
}

void DesktopDoubleClick::watchKdeGlobals()
{
    QStringList paths;
    // The folder is watched along with the file: a kdeglobals that does not exist yet, or is
    // replaced by a rename, shows up only as a change of its folder.
    for (const QString& file : KdeGlobals::files()) {
        const QFileInfo info(file);
        if (info.exists())
            paths << file;
        if (info.dir().exists())
            paths << info.absolutePath();
    }
    paths.removeDuplicates();
    // What the watcher still holds is taken out, so repeated calls add just the paths that are new
    // or were dropped.
    const QStringList watched = m_kdeWatcher.files() + m_kdeWatcher.directories();
    for (const QString& p : watched)
        paths.removeAll(p);
    if (!paths.isEmpty())
        m_kdeWatcher.addPaths(paths);
}

DesktopDoubleClick::~DesktopDoubleClick()
{
    if (m_x && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    // Qt's own time again for whatever runs after
    if (m_intervalSet && QGuiApplication::instance())
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(-1);
}

DesktopDoubleClick::Settings DesktopDoubleClick::fromXSettings(const XSettings::Parsed& parsed)
{
    Settings s;
    s.intervalMs = integerSetting(parsed, "Net/DoubleClickTime", MinIntervalMs, MaxIntervalMs, "ms");
    s.distance = integerSetting(parsed, "Net/DoubleClickDistance", 0, MaxDistance, "px");
    return s;
}

DesktopDoubleClick::Settings DesktopDoubleClick::fromKde(std::optional<int> intervalMs)
{
    Settings s;
    // No interval at all passes through the else branch without a warning and leaves Qt's time in
    // force. The distance stays unset, since only the interval is read from KDE.
    if (intervalMs && (*intervalMs < MinIntervalMs || *intervalMs > MaxIntervalMs))
        warnOnce(QStringLiteral("kdeglobals DoubleClickInterval %1 ms is outside %2..%3; Qt's own value is used")
                     .arg(*intervalMs).arg(MinIntervalMs).arg(MaxIntervalMs));
    else
        s.intervalMs = intervalMs;
    return s;
}

void DesktopDoubleClick::findManager()
{
    // Cleared first, so that every failure below leaves no owner and reread() turns to the next
    // source.
    m_owner = 0;
    if (!m_x)
        return;
    // held still between finding the owner and listening to it, so that it cannot change unseen
    xcb_grab_server(m_x);
    xcb_get_selection_owner_reply_t* reply
        = xcb_get_selection_owner_reply(m_x, xcb_get_selection_owner(m_x, m_selection), nullptr);
    const xcb_window_t owner = reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
    std::free(reply);
    if (owner != XCB_WINDOW_NONE
        && listenTo(m_x, owner, XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY))
        m_owner = owner;
    // The grab stops the other clients of the server, so it has to be released on each path from
    // here. The flush sends the release at once; left in the buffer, it would keep the whole
    // desktop waiting.
    xcb_ungrab_server(m_x);
    xcb_flush(m_x);
}

std::optional<XSettings::Parsed> DesktopDoubleClick::readManager()
{
    if (!m_x || !m_owner)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    // read in pieces until the server says nothing is left
    for (std::uint32_t offset = 0; bytes.size() < MaxPropertyBytes;) {
        // Offset and length of the request count 4-byte units: 16384 units are 65536 bytes, so the
        // second piece starts at unit 16384. The limit of 1 << 20 bytes is thus reached after 16
        // full pieces.
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_x, xcb_get_property(m_x, 0, m_owner, m_settingsAtom, XCB_GET_PROPERTY_TYPE_ANY, offset / 4, 16384),
            nullptr);
        if (!reply)
            return std::nullopt; // the manager went away meanwhile
        if (reply->type == XCB_ATOM_NONE || reply->format != 8) {
            std::free(reply);
            // A missing or oddly typed property at the very start counts as an empty block; once
            // some bytes are read it means that the property changed underway, and the part
            // already read is thrown away.
            return offset ? std::nullopt : std::optional<XSettings::Parsed>(XSettings::Parsed{});
        }
        const auto* data = static_cast<const std::uint8_t*>(xcb_get_property_value(reply));
        const int length = xcb_get_property_value_length(reply);
        bytes.insert(bytes.end(), data, data + length);
        // The test of length ends the loop if the server reports bytes left but sends none, where
        // the offset would no longer advance.
        const bool more = reply->bytes_after > 0 && length > 0;
        std::free(reply);
        if (!more)
            return XSettings::parse(bytes.data(), bytes.size());
        offset += std::uint32_t(length);
    }
    warnOnce(QStringLiteral("the XSETTINGS manager's settings are larger than %1 bytes; they are not read").arg(MaxPropertyBytes));
    return std::nullopt;
}

void DesktopDoubleClick::reread()
{
    if (m_owner) {
        if (const std::optional<XSettings::Parsed> parsed = readManager()) {
            if (parsed->ok()) {
                apply(fromXSettings(*parsed), QStringLiteral("XSETTINGS"));
            } else {
                // a damaged block changes nothing: what was taken from the desktop stays
                warnOnce(QStringLiteral("the XSETTINGS manager's settings cannot be read (%1); they are not used")
                             .arg(QString::fromStdString(parsed->error)));
            }
            // A block that was read, damaged or not, ends the search here; KDE's or Qt's values
            // are used only when there is no manager or readManager() gives nothing.
            return;
        }
    }
    if (KdeGlobals::isPlasmaSession())
        apply(fromKde(KdeGlobals::readDoubleClickInterval()), QStringLiteral("kdeglobals"));
    else
        apply({}, QStringLiteral("Qt"));
}

void DesktopDoubleClick::apply(const Settings& s, const QString& source)
{
    m_source = source;
    m_applied = s;
    QStyleHints* hints = QGuiApplication::styleHints();
    if (s.intervalMs) {
        hints->setMouseDoubleClickInterval(*s.intervalMs);
        // Remembers that Qt's own time is overridden, so that it is given back just once. A time
        // of 250 sets it; a later source without a time writes -1 and clears it, and further ones
        // leave the style hints alone.
        m_intervalSet = true;
    } else if (m_intervalSet) {
        // -1: the platform theme's again
        hints->setMouseDoubleClickInterval(-1);
        m_intervalSet = false;
    }
    // An empty distance is passed on too, as it takes back an earlier one and returns the filter
    // to Qt's.
    m_filter.setMouseDistance(s.distance);
}

bool DesktopDoubleClick::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!m_x || eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client, as the MANAGER announcement is: a client
    // message, number 33, then arrives as 161, and without the mask it would match no case.
    switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (m_owner && e->window == m_owner && e->atom == m_settingsAtom)
            reread();
        break;
    }
    case XCB_CLIENT_MESSAGE: {
        const auto* e = reinterpret_cast<const xcb_client_message_event_t*>(event);
        // The second data word of the announcement names the selection taken, so managers of other
        // selections or other screens are passed over.
        if (e->window == m_root && e->type == m_managerAtom && e->format == 32 && e->data.data32[1] == m_selection) {
            findManager();
            reread();
        }
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if (m_owner && e->window == m_owner) {
            // a successor may already own the selection
            findManager();
            reread();
        }
        break;
    }
    default:
        break;
    }
    // every event goes on to Qt
    return false;
}
