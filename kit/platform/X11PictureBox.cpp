/*
 * Shows a picture as a modal box in a bare X window, served over a private xcb connection. exec
 * reduces the picture to a small palette, obtains a server pixel for each colour, lays the rows
 * out as the server expects, then maps the window and handles its events in a nested event loop. A
 * click on the button rectangle, a closing key, the window manager's close request or close() sets
 * m_closed, which ends the loop and makes later exec calls return true at once. exec returns false
 * just where it gives up before creating the window.
 */
#include "kit/platform/X11PictureBox.h"

#include "kit/platform/X11Display.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

namespace {

// colours are counted in buckets of 4 bits per channel
int bucketOf(QRgb c)
{
    // The result is 0 to 4095, the size of the bucket tables: 0x123456 gives 0x135, that is 309.
    return (qRed(c) >> 4) << 8 | (qGreen(c) >> 4) << 4 | (qBlue(c) >> 4);
}

int distance(QRgb a, QRgb b)
{
    // Squared distance is enough for comparing and fits an int: at most 3 * 255 * 255 = 195075.
    // Alpha does not count.
    const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

// xcb allocates replies and events with malloc, so they need free, not delete.
template <typename T> struct FreeDeleter {
    void operator()(T* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter<T>>;

// A connection of our own, so Qt's reading of its connection does not take our events. One for
// the whole run: each box then gets a new window id, and a box shown right after another is
// never taken for it.
struct Connection {
    xcb_connection_t* c = nullptr;
    int screenNumber = 0;
    // xcb_connect returns an object even on failure, so the pointer is no test; exec asks
    // xcb_connection_has_error.
    Connection() { c = xcb_connect(nullptr, &screenNumber); }
    ~Connection() { xcb_disconnect(c); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
};

// The count is in units of format bits: bytes for text with format 8, 32-bit words with format 32.
// A property whose name has no atom is skipped.
void setWindowProperty(xcb_connection_t* c, xcb_window_t w, const char* name, xcb_atom_t type, int format,
                       std::uint32_t count, const void* data)
{
    const xcb_atom_t a = X11Display::atom(c, name);
    if (a != XCB_ATOM_NONE)
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, a, type, std::uint8_t(format), count, data);
}

// The X pixel of each palette colour. Colours the colour map has no room for take the pixel of
// the nearest colour that got one; with none at all, black or white by brightness.
std::vector<std::uint32_t> allocatePixels(xcb_connection_t* c, const xcb_screen_t* screen,
                                          const std::vector<QRgb>& palette, std::vector<std::uint32_t>& allocated)
{
    // All requests are sent before the first reply is read, so the palette costs about one round
    // trip instead of one per colour.
    std::vector<xcb_alloc_color_cookie_t> cookies;
    // X channels have 16 bits; 257 spreads 0 to 255 evenly over them, since 255 * 257 = 65535.
    for (QRgb colour : palette)
        cookies.push_back(xcb_alloc_color(c, screen->default_colormap, std::uint16_t(qRed(colour) * 257),
                                          std::uint16_t(qGreen(colour) * 257), std::uint16_t(qBlue(colour) * 257)));
    std::vector<std::uint32_t> pixels(palette.size());
    std::vector<QRgb> got;
    std::vector<std::uint32_t> gotPixels;
    std::vector<bool> ok(palette.size());
    for (std::size_t i = 0; i < palette.size(); ++i) {
        Reply<xcb_alloc_color_reply_t> reply(xcb_alloc_color_reply(c, cookies[i], nullptr));
        if (reply) {
            ok[i] = true;
            pixels[i] = reply->pixel;
            // One entry per successful request, even when two colours share a pixel, because the
            // server counts each allocation and exec must free as many.
            allocated.push_back(reply->pixel);
            got.push_back(palette[i]);
            gotPixels.push_back(reply->pixel);
        }
    }
    // A second pass, because the nearest colour that got a pixel may come later in the palette.
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (ok[i])
            continue;
        if (!got.empty())
            pixels[i] = gotPixels[std::size_t(X11PictureBox::nearest(got, palette[i]))];
        else
            pixels[i] = qGray(palette[i]) < 128 ? screen->black_pixel : screen->white_pixel;
    }
    return pixels;
}

// The picture in the server's ZPixmap layout for the screen's depth.
struct ServerImage {
    int stride = 0;
    std::vector<std::uint8_t> bytes;
};

// Expects whole bytes per pixel, which exec ensures by accepting just 8, 16 and 32 bits, and
// indices that are all within pixels.
ServerImage serverImage(const X11PictureBox::IndexedPicture& picture, const std::vector<std::uint32_t>& pixels, int bitsPerPixel,
                        int scanlinePad, bool msbFirst)
{
    ServerImage out;
    const int rowBits = picture.width * bitsPerPixel;
    // Rounds the row up to the server's padding: 5 pixels of 16 bits are 80 bits, which with a pad
    // of 32 become 96 bits, or 12 bytes.
    out.stride = (rowBits + scanlinePad - 1) / scanlinePad * scanlinePad / 8;
    out.bytes.assign(std::size_t(out.stride) * std::size_t(picture.height), 0);
    const int bytesPerPixel = bitsPerPixel / 8;
    for (int y = 0; y < picture.height; ++y) {
        std::uint8_t* row = out.bytes.data() + std::size_t(y) * std::size_t(out.stride);
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = pixels[picture.indices[std::size_t(y) * std::size_t(picture.width) + std::size_t(x)]];
            std::uint8_t* at = row + x * bytesPerPixel;
            for (int b = 0; b < bytesPerPixel; ++b) {
                // Pixel 0x00112233 in 32 bits is stored as 33 22 11 00 for a
                // least-significant-first server and as 00 11 22 33 otherwise.
                const int shift = msbFirst ? 8 * (bytesPerPixel - 1 - b) : 8 * b;
                at[b] = std::uint8_t(p >> shift);
            }
        }
    }
    return out;
}

// The first, unshifted keysym of each key; entry 0 belongs to min_keycode, so users must subtract
// that from an event's keycode. Empty if the server does not answer.
std::vector<xcb_keysym_t> firstKeysyms(xcb_connection_t* c, const xcb_setup_t* setup)
{
    std::vector<xcb_keysym_t> result;
    // X keycodes lie between 8 and 255, so the count is at most 248 and fits the request's byte.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    Reply<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, std::uint8_t(count)), nullptr));
    if (!map || map->keysyms_per_keycode == 0)
        return result;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
    const int length = xcb_get_keyboard_mapping_keysyms_length(map.get());
    // The second condition stops at the end of a reply shorter than expected.
    for (int k = 0; k < count && k * map->keysyms_per_keycode < length; ++k)
        result.push_back(syms[k * map->keysyms_per_keycode]);
    return result;
}

bool closesTheBox(xcb_keysym_t sym)
{
    // The keypad's Enter has a keysym of its own, so it is listed beside Return.
    enum : xcb_keysym_t { Space = 0x20, Return = 0xff0d, Escape = 0xff1b, KeypadEnter = 0xff8d };
    return sym == Return || sym == KeypadEnter || sym == Escape || sym == Space;
}

} // namespace

// On a tie the lower index wins. An empty palette also gives 0, so callers must make sure there is
// an entry to index.
int X11PictureBox::nearest(const std::vector<QRgb>& palette, QRgb colour)
{
    int best = 0;
    int bestDistance = -1;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int d = distance(palette[i], colour);
        if (bestDistance < 0 || d < bestDistance) {
            best = int(i);
            bestDistance = d;
        }
    }
    return best;
}

// Works in two passes: the first counts pixels per bucket and picks the palette from the fullest
// buckets, the second gives each pixel an index into it.
X11PictureBox::IndexedPicture X11PictureBox::indexColours(const QImage& source, int maxColours)
{
    IndexedPicture out;
    // Fixes the layout at 32 bits per pixel, which reading scan lines as QRgb relies on.
    const QImage picture = source.convertToFormat(QImage::Format_RGB32);
    out.width = picture.width();
    out.height = picture.height();
    if (picture.isNull())
        return out;
    // Indices are stored as bytes, hence at most 256; at least one colour is needed for nearest to
    // have something to return.
    maxColours = std::clamp(maxColours, 1, 256);

    // per bucket: how many pixels, and the first exact colour met in it
    std::array<int, 4096> counts{};
    std::array<QRgb, 4096> first{};
    for (int y = 0; y < out.height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < out.width; ++x) {
            const int b = bucketOf(line[x]);
            // The old count is tested, so just the first pixel of a bucket sets its colour.
            if (counts[std::size_t(b)]++ == 0)
                first[std::size_t(b)] = line[x] | 0xff000000u;
        }
    }
    std::vector<int> used;
    for (int b = 0; b < 4096; ++b)
        if (counts[std::size_t(b)] > 0)
            used.push_back(b);
    // Fullest buckets first. The stable sort keeps equal counts in bucket order, so the same
    // picture gives the same palette.
    std::stable_sort(used.begin(), used.end(),
                     [&](int a, int b) { return counts[std::size_t(a)] > counts[std::size_t(b)]; });
    if (int(used.size()) > maxColours)
        used.resize(std::size_t(maxColours));

    std::array<int, 4096> indexOfBucket;
    indexOfBucket.fill(-1);
    for (int b : used)
        out.palette.push_back(first[std::size_t(b)]);
    out.indices.resize(std::size_t(out.width) * std::size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < out.width; ++x) {
            int& index = indexOfBucket[std::size_t(bucketOf(line[x]))];
            // Resolved once per bucket, by its first pixel. For a kept bucket that pixel is its
            // own palette colour, at distance 0, so it finds its own entry; a dropped bucket goes
            // to the nearest kept colour as a whole.
            if (index < 0)
                index = nearest(out.palette, line[x]);
            out.indices[std::size_t(y) * std::size_t(out.width) + std::size_t(x)] = std::uint8_t(index);
        }
    }
    return out;
}

X11PictureBox::X11PictureBox(const QImage& picture, const QString& title, const QRect& button, QObject* parent)
    : QObject(parent)
    , m_picture(picture)
    , m_title(title)
    , m_button(button)
{
}

X11PictureBox::~X11PictureBox() = default;

void X11PictureBox::close()
{
    // The flag is set first and is enough when exec has not started or is not waiting yet; m_loop
    // is set just while the nested loop runs.
    m_closed = true;
    if (m_loop)
        m_loop->quit();
}

bool X11PictureBox::exec()
{
    const QImage& image = m_picture;
    // Given in picture coordinates. They equal the window's, because the picture is drawn unscaled
    // from its top left corner.
    const QRect& button = m_button;
    if (QGuiApplication::platformName() != QLatin1String("xcb") || image.isNull())
        return false;
    if (m_closed)
        return true;
    // Made by the first exec that gets this far and kept until the program ends.
    static Connection conn;
    xcb_connection_t* c = conn.c;
    if (xcb_connection_has_error(c))
        return false;
    int screenNumber = conn.screenNumber;
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    for (; it.rem > 0 && screenNumber > 0; --screenNumber)
        xcb_screen_next(&it);
    if (it.rem == 0)
        return false;
    const xcb_screen_t* screen = it.data;

    // Stays 0 if the server lists no format for the root depth, and the check below then refuses.
    int bitsPerPixel = 0;
    int scanlinePad = 0;
    const xcb_format_t* f = xcb_setup_pixmap_formats(setup);
    for (int i = 0, n = xcb_setup_pixmap_formats_length(setup); i < n; ++i)
        if (f[i].depth == screen->root_depth) {
            bitsPerPixel = f[i].bits_per_pixel;
            scanlinePad = f[i].scanline_pad;
        }
    // serverImage writes whole bytes, so packed 1, 4 and 24 bit formats are turned down here.
    if ((bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 32) || scanlinePad < 8)
        return false;

    // A depth below 8 limits the palette to what its pixels can tell apart: depth 4 gives 16
    // colours. From 8 up it is 64.
    const IndexedPicture picture = indexColours(image, screen->root_depth >= 8 ? 64 : 1 << screen->root_depth);
    std::vector<std::uint32_t> allocated;
    const std::vector<std::uint32_t> pixels = allocatePixels(c, screen, picture.palette, allocated);
    const ServerImage bytes = serverImage(picture, pixels, bitsPerPixel, scanlinePad,
                                          setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST);

    const int w = picture.width;
    const int h = picture.height;
    // Centred: a picture 400 wide on a screen 1920 wide starts at 760. One larger than the screen
    // starts at 0, so its top left corner stays visible.
    const int x = std::max(0, (screen->width_in_pixels - w) / 2);
    const int y = std::max(0, (screen->height_in_pixels - h) / 2);
    const xcb_window_t window = xcb_generate_id(c);
    // The values must follow the order of the mask bits, background pixel before event mask.
    const std::uint32_t values[] = {screen->white_pixel,
                                    XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_BUTTON_PRESS
                                        | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, std::int16_t(x), std::int16_t(y),
                      std::uint16_t(w), std::uint16_t(h), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);

    const QByteArray name = m_title.toUtf8();
    const xcb_atom_t utf8 = X11Display::atom(c, "UTF8_STRING");
    setWindowProperty(c, window, "WM_NAME", utf8, 8, std::uint32_t(name.size()), name.constData());
    setWindowProperty(c, window, "_NET_WM_NAME", utf8, 8, std::uint32_t(name.size()), name.constData());
    // The property holds two strings, instance and class, each ended by a zero; sizeof counts the
    // inner zero and the final one.
    static const char windowClass[] = "timbrelka\0Timbrelka";
    setWindowProperty(c, window, "WM_CLASS", XCB_ATOM_STRING, 8, sizeof windowClass, windowClass);
    const std::uint32_t pid = std::uint32_t(getpid());
    setWindowProperty(c, window, "_NET_WM_PID", XCB_ATOM_CARDINAL, 32, 1, &pid);
    const xcb_atom_t protocols = X11Display::atom(c, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = X11Display::atom(c, "WM_DELETE_WINDOW");
    // Announcing this protocol makes the window manager send a message on close, which handle
    // recognises, rather than cut the connection.
    setWindowProperty(c, window, "WM_PROTOCOLS", XCB_ATOM_ATOM, 32, 1, &deleteWindow);
    const xcb_atom_t dialog = X11Display::atom(c, "_NET_WM_WINDOW_TYPE_DIALOG");
    setWindowProperty(c, window, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM, 32, 1, &dialog);
    // input hint and normal state; a fixed size at the given place
    const std::uint32_t wmHints[9] = {1 | 2, 1, 1, 0, 0, 0, 0, 0, 0};
    setWindowProperty(c, window, "WM_HINTS", X11Display::atom(c, "WM_HINTS"), 32, 9, wmHints);
    enum : std::uint32_t { PPosition = 4, PSize = 8, PMinSize = 16, PMaxSize = 32 };
    std::uint32_t sizeHints[18] = {};
    sizeHints[0] = PPosition | PSize | PMinSize | PMaxSize;
    sizeHints[1] = std::uint32_t(x);
    sizeHints[2] = std::uint32_t(y);
    // Minimum and maximum equal to the size itself tell the window manager that the window cannot
    // be resized.
    sizeHints[3] = sizeHints[5] = sizeHints[7] = std::uint32_t(w);
    sizeHints[4] = sizeHints[6] = sizeHints[8] = std::uint32_t(h);
    setWindowProperty(c, window, "WM_NORMAL_HINTS", X11Display::atom(c, "WM_SIZE_HINTS"), 32, 18, sizeHints);

    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, window, 0, nullptr);
    // Read once before the window appears, so no key press has to wait for a round trip.
    const std::vector<xcb_keysym_t> keysyms = firstKeysyms(c, setup);
    xcb_map_window(c, window);
    xcb_flush(c);

    // requests are limited in length; the picture goes in strips of whole rows
    const std::size_t maxRequest = std::min<std::size_t>(std::size_t(xcb_get_maximum_request_length(c)) * 4, 1u << 18);
    // The 64 bytes leave room for the request header. With 262144 bytes and a stride of 1600 that
    // is 163 rows, so a picture 400 high goes in strips of 163, 163 and 74.
    const int rowsPerPut = std::max(1, int((maxRequest - 64) / std::size_t(bytes.stride)));
    auto draw = [&] {
        for (int top = 0; top < h; top += rowsPerPut) {
            const int rows = std::min(rowsPerPut, h - top);
            xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, std::uint16_t(w), std::uint16_t(rows), 0,
                          std::int16_t(top), 0, screen->root_depth, std::uint32_t(bytes.stride * rows),
                          bytes.bytes.data() + std::size_t(top) * std::size_t(bytes.stride));
        }
        xcb_flush(c);
    };

    bool pressedOnButton = false;
    // true when the event closes the box
    auto handle = [&](const xcb_generic_event_t* event) {
        // The top bit marks events sent by another client, as the window manager's close message
        // is; without the mask that message would not be recognised.
        switch (event->response_type & 0x7f) {
        case XCB_EXPOSE:
            // Count tells how many exposures still follow. The whole picture is redrawn once, at
            // the last of them.
            if (const auto* e = reinterpret_cast<const xcb_expose_event_t*>(event); e->window == window && e->count == 0)
                draw();
            return false;
        case XCB_MAP_NOTIFY:
            // The connection is shared by all boxes, so events left over from an earlier window
            // can still arrive; the window tests here and below sort them out.
            if (reinterpret_cast<const xcb_map_notify_event_t*>(event)->window != window)
                return false;
            // without a window manager nobody else gives it the keyboard
            xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
            xcb_flush(c);
            return false;
        case XCB_KEY_PRESS: {
            const auto* e = reinterpret_cast<const xcb_key_press_event_t*>(event);
            const int k = e->detail - setup->min_keycode;
            return e->event == window && k >= 0 && k < int(keysyms.size()) && closesTheBox(keysyms[std::size_t(k)]);
        }
        case XCB_BUTTON_PRESS: {
            const auto* e = reinterpret_cast<const xcb_button_press_event_t*>(event);
            // A press elsewhere or with another button clears the mark, so a click counts when the
            // left button goes down and up inside the rectangle.
            pressedOnButton = e->event == window && e->detail == 1 && button.contains(e->event_x, e->event_y);
            return false;
        }
        case XCB_BUTTON_RELEASE: {
            const auto* e = reinterpret_cast<const xcb_button_release_event_t*>(event);
            const bool clicked = e->event == window && e->detail == 1 && pressedOnButton && button.contains(e->event_x, e->event_y);
            pressedOnButton = false;
            return clicked;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto* e = reinterpret_cast<const xcb_client_message_event_t*>(event);
            // The protocols message can carry other requests; the first data word says which one
            // it is.
            return e->window == window && e->type == protocols && e->format == 32 && e->data.data32[0] == deleteWindow;
        }
        default:
            return false; // errors (a focus request the window manager overtook) and the rest
        }
    };

    // the events are read when the connection's socket has some; replies read earlier may have
    // queued some already, so the queue is emptied once before waiting
    QEventLoop loop;
    QSocketNotifier notifier(xcb_get_file_descriptor(c), QSocketNotifier::Read);
    auto readEvents = [&] {
        // Takes events until the queue is empty or the box closes. Polling does not block, so Qt's
        // other events keep being served between calls.
        while (!m_closed) {
            Reply<xcb_generic_event_t> event(xcb_poll_for_event(c));
            if (!event)
                break;
            if (handle(event.get()))
                m_closed = true;
        }
        // A broken connection ends the wait too, as no event could close the box any more.
        if (m_closed || xcb_connection_has_error(c))
            loop.quit();
    };
    QObject::connect(&notifier, &QSocketNotifier::activated, &loop, readEvents);
    readEvents();
    // Quitting a loop that does not run yet has no effect, so what the first readEvents found is
    // tested again before exec.
    if (!m_closed && !xcb_connection_has_error(c)) {
        m_loop = &loop;
        loop.exec();
        m_loop = nullptr;
    }

    // The connection outlives the box, so the window, context and colours must be given back here;
    // nothing else would release them before the program ends.
    xcb_destroy_window(c, window);
    xcb_free_gc(c, gc);
    if (!allocated.empty())
        xcb_free_colors(c, screen->default_colormap, 0, std::uint32_t(allocated.size()), allocated.data());
    xcb_flush(c);
    // Also true when the connection broke while the box was open.
    return true;
}
