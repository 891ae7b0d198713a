/*
 * Wraps one X display connection for end-to-end tests: it lists the top-level windows with their
 * titles and rectangles, reads window-manager properties off the root window, grabs screen pixels,
 * and fakes pointer and key input through the XTest extension. The constructor leaves ItsDisplay
 * null when the display can't be opened or lacks XTest. Each input method ends in Flush, so the
 * server has handled the request before it returns, and the key methods add short sleeps so
 * consecutive keys reach the program as separate events.
 */
#include "XSession.h"

#include "platform/XProperty.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

// Events sent back to back can reach the program between two of its
// heartbeats; a short pause lets each land as a separate event as a hand's would.
constexpr auto KeyPause = std::chrono::milliseconds(30);
// About as long as a hand holds a modifier before the rest of its chord.
constexpr auto ChordHold = std::chrono::milliseconds(200);
// FindWindow passes over a same-titled window no more than 8 pixels on a side.
constexpr int TinyWindow = 8;

QString TitleOf(Display* display, ::Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    QString title;
    // Tries _NET_WM_NAME as UTF-8 first, reading up to 1024 32-bit units; it needs both Success
    // and returned data, and otherwise falls back to the older name through XFetchName, decoded in
    // the local 8-bit encoding.
    if (XGetWindowProperty(
            display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data)
            == Success
        && data) {
        // With an 8-bit property, count is the number of bytes.
        title = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(count));
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        title = QString::fromLocal8Bit(name);
        XFree(name);
    }
    return title;
}

// A window's area in screen coordinates, with its border if it has one.
QRect RectOf(Display* display, ::Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        return {};
    }
    int x = 0, y = 0;
    ::Window child = 0;
    // Translating the window's origin onto the root gives its top-left corner inside the border.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    const int border = attributes.border_width;
    // Grows the area by the border on every side: a 100×50 window at (10, 20) with a 1-pixel
    // border becomes 102×52 at (9, 19).
    return QRect(x, y, attributes.width, attributes.height).adjusted(-border, -border, border, border);
}

} // namespace

XSession::XSession(const QString& display)
    : ItsDisplay(XOpenDisplay(display.isEmpty() ? nullptr : display.toLocal8Bit().constData()))
{
    if (ItsDisplay) {
        int event = 0, error = 0, major = 0, minor = 0;
        // Every faked event needs XTest, so without it the connection is closed and ItsDisplay is
        // left null, as when opening fails.
        if (!XTestQueryExtension(ItsDisplay, &event, &error, &major, &minor)) {
            XCloseDisplay(ItsDisplay);
            ItsDisplay = nullptr;
        }
    }
}

XSession::~XSession()
{
    if (ItsDisplay) {
        XCloseDisplay(ItsDisplay);
    }
}

QString XSession::Name() const
{
    return QString::fromLocal8Bit(DisplayString(ItsDisplay));
}

bool XSession::HasWindowManager() const
{
    // A manager counts as present only when the root's check property holds exactly one window;
    // none or several count as none, and ManagerWindow then returns 0.
    return RootItems("_NET_SUPPORTING_WM_CHECK", XA_WINDOW).size() == 1;
}

unsigned long XSession::ManagerWindow() const
{
    const std::vector<long> check = RootItems("_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return check.size() == 1 ? static_cast<unsigned long>(check.front()) : 0;
}

bool XSession::HasWorkArea() const
{
    return WorkAreaSet().has_value();
}

QRect XSession::WorkArea() const
{
    return WorkAreaSet().value_or(ScreenRect());
}

std::optional<QRect> XSession::WorkAreaSet() const
{
    // One area a desktop; the first is the one in view.
    const std::vector<long> area = RootItems("_NET_WORKAREA", XA_CARDINAL);
    // Fewer than four values means no work area is set, and WorkArea falls back to the whole
    // screen.
    if (area.size() < 4) {
        return std::nullopt;
    }
    return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
}

std::vector<long> XSession::RootItems(const char* name, unsigned long itemType) const
{
    return platform::XProperty(ItsDisplay, DefaultRootWindow(ItsDisplay), name, itemType);
}

QRect XSession::ScreenRect() const
{
    const int screen = DefaultScreen(ItsDisplay);
    return QRect(0, 0, DisplayWidth(ItsDisplay, screen), DisplayHeight(ItsDisplay, screen));
}

std::vector<XSession::Window> XSession::Windows() const
{
    std::vector<Window> found;
    ::Window root = DefaultRootWindow(ItsDisplay);
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    // XQueryTree lists the root's children in stacking order, bottom first, so FindWindow returns
    // the lowest matching window.
    if (!XQueryTree(ItsDisplay, root, &root, &parent, &children, &count)) {
        return found;
    }
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(ItsDisplay, children[i], &attributes)
            || attributes.map_state != IsViewable) {
            continue;
        }
        const ::Window client = platform::XClientIn(ItsDisplay, children[i]);
        // Pairs the id, title and rectangle of the window XClientIn finds inside each top-level
        // child with the rectangle of the child itself, which under a reparenting manager is its
        // frame.
        found.push_back({ client, TitleOf(ItsDisplay, client), RectOf(ItsDisplay, client),
            RectOf(ItsDisplay, children[i]) });
    }
    if (children) {
        XFree(children);
    }
    return found;
}

std::optional<XSession::Window> XSession::FindWindow(const QString& title) const
{
    for (const Window& window : Windows()) {
        if (window.title == title && window.rect.width() > TinyWindow && window.rect.height() > TinyWindow) {
            return window;
        }
    }
    return std::nullopt;
}

QImage XSession::Grab(const QRect& wanted) const
{
    // Only what the screen shows: a part off the screen is no picture.
    const QRect rect = wanted;
    if (rect.isEmpty() || !ScreenRect().contains(rect)) {
        return {};
    }
    XImage* image = XGetImage(ItsDisplay, DefaultRootWindow(ItsDisplay), rect.x(), rect.y(),
        static_cast<unsigned>(rect.width()), static_cast<unsigned>(rect.height()), AllPlanes, ZPixmap);
    if (!image) {
        return {};
    }
    QImage picture(rect.size(), QImage::Format_RGB32);
    // A 32-bit little-endian image with 0xRRGGBB masks has QImage's RGB32 layout in memory, so
    // each row can be copied whole; rows are stepped by bytes_per_line because they may be padded.
    const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000
        && image->green_mask == 0xFF00 && image->blue_mask == 0xFF && image->byte_order == LSBFirst;
    for (int y = 0; y < rect.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        if (direct) {
            std::memcpy(line, image->data + static_cast<ptrdiff_t>(y) * image->bytes_per_line,
                static_cast<size_t>(rect.width()) * 4);
            for (int x = 0; x < rect.width(); ++x) {
                // RGB32 expects the top byte to be 0xFF, which the server's pixels needn't hold.
                line[x] |= 0xFF000000;
            }
            continue;
        }
        for (int x = 0; x < rect.width(); ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Shifts the mask down to its lowest set bit and scales the channel to 0–255: a 5-bit
            // red mask 0xF800 gives shift 11 and mask 0x1F, so a value of 16 becomes 16 × 255 / 31
            // = 131.
            auto channel = [pixel](unsigned long mask) {
                int shift = 0;
                while (mask && !(mask & 1)) {
                    mask >>= 1;
                    ++shift;
                }
                return mask ? static_cast<int>(((pixel >> shift) & mask) * 255 / mask) : 0;
            };
            line[x] = qRgb(channel(image->red_mask), channel(image->green_mask), channel(image->blue_mask));
        }
    }
    XDestroyImage(image);
    return picture;
}

void XSession::MoveTo(int x, int y)
{
    // XTest's last argument is a delay in milliseconds, zero here.
    XTestFakeMotionEvent(ItsDisplay, DefaultScreen(ItsDisplay), x, y, CurrentTime);
    Flush();
}

void XSession::Click(int x, int y, int button)
{
    MoveTo(x, y);
    // Press and release go out back to back with no pause between them.
    Press(button);
    Release(button);
}

void XSession::Press(int button)
{
    XTestFakeButtonEvent(ItsDisplay, static_cast<unsigned>(button), True, CurrentTime);
    Flush();
}

void XSession::Release(int button)
{
    XTestFakeButtonEvent(ItsDisplay, static_cast<unsigned>(button), False, CurrentTime);
    Flush();
}

void XSession::KeyEvent(const std::string& key, bool down)
{
    const KeySym symbol = XStringToKeysym(key.c_str());
    // Digits and letters name their own keysyms, so Type can pass single characters; a name
    // XStringToKeysym doesn't know, or a keysym with no key on this keyboard, sends nothing.
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(ItsDisplay, symbol);
    if (code == 0) {
        return;
    }
    XTestFakeKeyEvent(ItsDisplay, code, down ? True : False, CurrentTime);
    Flush();
}

void XSession::Key(const std::string& key, const std::vector<std::string>& modifiers)
{
    // Modifiers go down in order and come up in reverse, so Key("q", {"Control_L"}) sends Control
    // down, q down, q up, Control up.
    for (const std::string& modifier : modifiers) {
        KeyEvent(modifier, true);
    }
    KeyEvent(key, true);
    KeyEvent(key, false);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
        KeyEvent(*it, false);
    }
    std::this_thread::sleep_for(KeyPause);
}

void XSession::Chord(const std::string& key, const std::vector<std::string>& modifiers)
{
    for (const std::string& modifier : modifiers) {
        KeyEvent(modifier, true);
    }
    // Unlike Key, the modifiers are held ChordHold before the key, and the key goes through Key,
    // so one KeyPause follows it before the modifiers are released.
    std::this_thread::sleep_for(ChordHold);
    Key(key);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
        KeyEvent(*it, false);
    }
    std::this_thread::sleep_for(KeyPause);
}

void XSession::Hold(const std::string& key, const std::vector<std::string>& modifiers, int ms)
{
    for (const std::string& modifier : modifiers) {
        KeyEvent(modifier, true);
    }
    std::this_thread::sleep_for(ChordHold);
    KeyEvent(key, true);
    // The key stays down for ms milliseconds after the modifiers have been held for ChordHold.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    KeyEvent(key, false);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
        KeyEvent(*it, false);
    }
    std::this_thread::sleep_for(KeyPause);
}

void XSession::Type(const std::string& text)
{
    for (char c : text) {
        // Each character is its own Key with its own KeyPause, so "32000" takes at least 150 ms.
        Key(std::string(1, c));
    }
}

void XSession::Focus(unsigned long window)
{
    // If the window goes away, focus reverts to the window under the pointer.
    XSetInputFocus(ItsDisplay, window, RevertToPointerRoot, CurrentTime);
    Flush();
}

unsigned long XSession::Focused() const
{
    ::Window focus = None;
    int revertTo = 0;
    XGetInputFocus(ItsDisplay, &focus, &revertTo);
    // The result may be None or PointerRoot rather than a window id.
    return focus;
}

unsigned long XSession::Map(const QRect& rect)
{
    const int screen = DefaultScreen(ItsDisplay);
    // No border, and a white background.
    const ::Window window = XCreateSimpleWindow(ItsDisplay, DefaultRootWindow(ItsDisplay), rect.x(), rect.y(),
        static_cast<unsigned>(rect.width()), static_cast<unsigned>(rect.height()), 0,
        BlackPixel(ItsDisplay, screen), WhitePixel(ItsDisplay, screen));
    // Placed where the player put it: a manager places a window that names
    // no place as it likes.
    XSizeHints hints {};
    // Marks position and size as user-specified.
    hints.flags = USPosition | USSize;
    hints.x = rect.x();
    hints.y = rect.y();
    hints.width = rect.width();
    hints.height = rect.height();
    XSetWMNormalHints(ItsDisplay, window, &hints);
    XMapWindow(ItsDisplay, window);
    Flush();
    return window;
}

void XSession::Raise(unsigned long window)
{
    XRaiseWindow(ItsDisplay, window);
    Flush();
}

void XSession::OwnSelection(const std::string& selection, const std::string& textName,
    const std::string& text, const std::string& numberName, long number)
{
    // A 1×1 unmapped window owns the selection and carries the two named properties.
    const ::Window window
        = XCreateSimpleWindow(ItsDisplay, DefaultRootWindow(ItsDisplay), 0, 0, 1, 1, 0, 0, 0);
    XChangeProperty(ItsDisplay, window, XInternAtom(ItsDisplay, textName.c_str(), False), XA_STRING, 8,
        PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    XChangeProperty(ItsDisplay, window, XInternAtom(ItsDisplay, numberName.c_str(), False), XA_CARDINAL, 32,
        PropModeReplace, reinterpret_cast<const unsigned char*>(&number), 1);
    XSetSelectionOwner(ItsDisplay, XInternAtom(ItsDisplay, selection.c_str(), False), window, CurrentTime);
    Flush();
}

void XSession::Minimise(unsigned long window)
{
    // XIconifyWindow sends the manager a request through the root window rather than unmapping the
    // window itself.
    XIconifyWindow(ItsDisplay, window, DefaultScreen(ItsDisplay));
    Flush();
}

void XSession::Activate(unsigned long window)
{
    platform::XAskToActivate(ItsDisplay, window);
    Flush();
}

void XSession::Flush()
{
    // Waits until the server has processed every request sent; False keeps queued events rather
    // than discarding them.
    XSync(ItsDisplay, False);
}
