#include "Pause.h"
#include "WindowActivation.h"

#include <QByteArray>
#include <QList>
#include <QLoggingCategory>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <deque>
#include <optional>

namespace tarvik
{

namespace
{

Q_LOGGING_CATEGORY(lcActivate, "tarvik.integration.activate", QtWarningMsg)

constexpr long kNormalState = 1; // WM_STATE values of ICCCM
constexpr long kIconicState = 3;
constexpr long kNetWmStateRemove = 0; // _NET_WM_STATE action
constexpr long kSourcePager = 2;      // a request on the operator's behalf, honoured by WMs

// Xlib's default error handler ends the program. A window of another
// program may vanish between two calls, so errors are expected here: while
// one of these lives, they are counted and ignored. Only ever held around a
// burst of calls on our own connection, never across a pause.
class ErrorTrap
{
public:
    explicit ErrorTrap(::Display *display) : m_display(display)
    {
        s_errors = 0;
        m_previous = XSetErrorHandler(&ErrorTrap::count);
    }
    ~ErrorTrap()
    {
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    ErrorTrap(const ErrorTrap &) = delete;
    ErrorTrap &operator=(const ErrorTrap &) = delete;

private:
    static int count(::Display *, XErrorEvent *event)
    {
        ++s_errors;
        qCDebug(lcActivate) << "X error ignored, code" << event->error_code;
        return 0;
    }

    static inline int s_errors = 0;
    ::Display *m_display;
    XErrorHandler m_previous;
};

// Our own connection to the X server, closed on every way out.
class Connection
{
public:
    Connection() : m_display(XOpenDisplay(nullptr)) {}
    ~Connection()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    ::Display *display() const { return m_display; }
    ::Window root() const { return DefaultRootWindow(m_display); }
    Atom atom(const char *name) const { return XInternAtom(m_display, name, False); }

private:
    ::Display *m_display;
};

template <typename T> QList<T> property(const Connection &x, ::Window window, Atom name, Atom type)
{
    QList<T> values;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(x.display(), window, name, 0, 1 << 16, False, type, &actualType, &format,
                           &count, &after, &data) == Success &&
        data) {
        if (actualType == type || type == AnyPropertyType) {
            // Format-32 data arrives as an array of long whatever the
            // server's width; format 8 as bytes.
            if (format == 32 && sizeof(T) == sizeof(long)) {
                const auto *longs = reinterpret_cast<const T *>(data);
                values = QList<T>(longs, longs + count);
            } else if (format == 8 && sizeof(T) == 1) {
                const auto *bytes = reinterpret_cast<const T *>(data);
                values = QList<T>(bytes, bytes + count);
            }
        }
        XFree(data);
    }
    return values;
}

QString windowTitle(const Connection &x, ::Window window)
{
    const QList<char> utf8 =
        property<char>(x, window, x.atom("_NET_WM_NAME"), x.atom("UTF8_STRING"));
    if (!utf8.isEmpty())
        return QString::fromUtf8(utf8.constData(), utf8.size());

    XTextProperty text{};
    if (!XGetWMName(x.display(), window, &text) || !text.value)
        return {};
    QString title;
    char **list = nullptr;
    int count = 0;
    if (Xutf8TextPropertyToTextList(x.display(), &text, &list, &count) >= Success && list &&
        count > 0)
        title = QString::fromUtf8(list[0]);
    if (list)
        XFreeStringList(list);
    XFree(text.value);
    return title;
}

QList<::Window> children(const Connection &x, ::Window window)
{
    ::Window root = 0;
    ::Window parent = 0;
    ::Window *kids = nullptr;
    unsigned int count = 0;
    QList<::Window> result;
    if (XQueryTree(x.display(), window, &root, &parent, &kids, &count) && kids)
        result = QList<::Window>(kids, kids + count);
    if (kids)
        XFree(kids);
    return result;
}

::Window parentOf(const Connection &x, ::Window window)
{
    ::Window root = 0;
    ::Window parent = 0;
    ::Window *kids = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x.display(), window, &root, &parent, &kids, &count))
        parent = 0;
    if (kids)
        XFree(kids);
    return parent;
}

std::optional<long> wmState(const Connection &x, ::Window window)
{
    const QList<long> state = property<long>(x, window, x.atom("WM_STATE"), x.atom("WM_STATE"));
    if (state.isEmpty())
        return std::nullopt;
    return state.first();
}

// Whether window is one its owner shows: a window manager's client in the
// normal or iconic state, or, where no window manager keeps that state, a
// top-level window on screen. A window its owner withdrew (unmapped) or
// never showed is no target: mapping it would show what its owner hid.
bool isShownTopLevel(const Connection &x, ::Window window, bool managed)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x.display(), window, &attributes) || attributes.override_redirect)
        return false;
    const std::optional<long> state = wmState(x, window);
    const bool normalOrIconic = state && (*state == kNormalState || *state == kIconicState);
    if (managed)
        return normalOrIconic;
    if (parentOf(x, window) != x.root())
        return normalOrIconic; // inside the frame of a window manager of the older kind
    return attributes.map_state == IsViewable;
}

std::optional<::Window> findWindow(const Connection &x, const QString &caption, bool managed)
{
    // The window manager's list of managed windows holds the programs' own
    // top-level windows (not the frames around them).
    const QList<long> clients = property<long>(x, x.root(), x.atom("_NET_CLIENT_LIST"), XA_WINDOW);
    for (long client : clients) {
        const auto window = static_cast<::Window>(client);
        if (windowTitle(x, window) == caption && isShownTopLevel(x, window, managed))
            return window;
    }
    if (managed && !clients.isEmpty())
        return std::nullopt;
    // Without such a list (no window manager, or one that keeps none) walk
    // the window tree breadth first, so a top-level window is found before
    // anything nested in it.
    std::deque<::Window> queue{x.root()};
    while (!queue.empty()) {
        const ::Window window = queue.front();
        queue.pop_front();
        for (::Window child : children(x, window)) {
            if (windowTitle(x, child) == caption && isShownTopLevel(x, child, managed))
                return child;
            queue.push_back(child);
        }
    }
    return std::nullopt;
}

// Whether the input focus is on window or on a window inside it.
bool holdsFocus(const Connection &x, ::Window window)
{
    ::Window focus = None;
    int revert = 0;
    XGetInputFocus(x.display(), &focus, &revert);
    // None and PointerRoot are no window of anybody's.
    for (int depth = 0; focus != None && focus != PointerRoot && depth < 64; ++depth) {
        if (focus == window)
            return true;
        if (focus == x.root())
            return false;
        focus = parentOf(x, focus);
    }
    return false;
}

// A window manager that follows the extended hints names a window of its
// own on the root, and that window names itself back.
bool windowManagerRuns(const Connection &x)
{
    const Atom check = x.atom("_NET_SUPPORTING_WM_CHECK");
    const QList<long> onRoot = property<long>(x, x.root(), check, XA_WINDOW);
    if (onRoot.isEmpty())
        return false;
    const QList<long> onChild =
        property<long>(x, static_cast<::Window>(onRoot.first()), check, XA_WINDOW);
    return !onChild.isEmpty() && onChild.first() == onRoot.first();
}

void sendToRoot(const Connection &x, ::Window window, Atom message, long l0, long l1, long l2,
                long l3)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = message;
    event.xclient.format = 32;
    event.xclient.data.l[0] = l0;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    XSendEvent(x.display(), x.root(), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
}

bool isViewable(const Connection &x, ::Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(x.display(), window, &attributes) &&
           attributes.map_state == IsViewable;
}

// Brings a minimised window back and puts it in front with the input
// focus.
void bringToFront(const Connection &x, ::Window window, bool managed)
{
    ErrorTrap trap(x.display());
    if (wmState(x, window) == kIconicState)
        XMapRaised(x.display(), window); // how a client leaves the iconic state (ICCCM 4.1.4)
    if (managed)
        sendToRoot(x, window, x.atom("_NET_ACTIVE_WINDOW"), kSourcePager, CurrentTime, 0, 0);
    XRaiseWindow(x.display(), window);
    XSync(x.display(), False);
    // Setting the focus on a window that is not mapped yet is an error: the
    // window manager's activation (or the next step) covers that case.
    if (isViewable(x, window))
        XSetInputFocus(x.display(), window, RevertToParent, CurrentTime);
}

// Takes a maximised window back to its normal size and position.
void restoreNormalPlacement(const Connection &x, ::Window window, bool managed)
{
    ErrorTrap trap(x.display());
    const Atom netWmState = x.atom("_NET_WM_STATE");
    const Atom maxVert = x.atom("_NET_WM_STATE_MAXIMIZED_VERT");
    const Atom maxHorz = x.atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    const Atom hidden = x.atom("_NET_WM_STATE_HIDDEN");
    if (managed) {
        sendToRoot(x, window, netWmState, kNetWmStateRemove, static_cast<long>(maxVert),
                   static_cast<long>(maxHorz), kSourcePager);
    } else {
        // Nobody else keeps the state, so do what a window manager would:
        // record the window as normal (ICCCM) and not maximised or hidden
        // (extended hints). The window's own toolkit follows both
        // properties, so it sees itself restored; both are written even
        // when unchanged, since the write is what it is told by.
        const QList<long> states = property<long>(x, window, netWmState, XA_ATOM);
        QList<long> kept;
        for (long state : states) {
            const auto a = static_cast<Atom>(state);
            if (a != maxVert && a != maxHorz && a != hidden)
                kept.append(state);
        }
        XChangeProperty(x.display(), window, netWmState, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(kept.constData()),
                        static_cast<int>(kept.size()));
        const long normal[2] = {kNormalState, static_cast<long>(None)};
        const Atom wmState = x.atom("WM_STATE");
        XChangeProperty(x.display(), window, wmState, wmState, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(normal), 2);
    }
    XMapRaised(x.display(), window);
    if (managed)
        sendToRoot(x, window, x.atom("_NET_ACTIVE_WINDOW"), kSourcePager, CurrentTime, 0, 0);
    XSync(x.display(), False);
    if (isViewable(x, window))
        XSetInputFocus(x.display(), window, RevertToParent, CurrentTime);
}

} // namespace

std::optional<ForeignWindow> activateWindowTitled(const QString &caption)
{
    const Connection x;
    if (!x.display())
        return std::nullopt;
    const bool managed = windowManagerRuns(x);
    std::optional<::Window> window;
    {
        ErrorTrap trap(x.display());
        window = findWindow(x, caption, managed);
    }
    if (!window)
        return std::nullopt;
    qCDebug(lcActivate) << "activating" << caption << Qt::hex << *window;
    bringToFront(x, *window, managed);
    pauseExcludingInput(kAfterForegroundPause);
    // Its owner may have withdrawn it meanwhile: then it stays hidden.
    {
        ErrorTrap trap(x.display());
        if (!isShownTopLevel(x, *window, managed))
            return std::nullopt;
    }
    restoreNormalPlacement(x, *window, managed);
    pauseExcludingInput(kAfterPlacementPause);
    return *window;
}

bool sendF7To(ForeignWindow window)
{
    const Connection x;
    if (!x.display())
        return false;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(x.display(), &eventBase, &errorBase, &major, &minor))
        return false;
    const KeyCode key = XKeysymToKeycode(x.display(), XK_F7);
    if (key == 0)
        return false;
    ErrorTrap trap(x.display());
    // Nobody else's request runs between the look at the focus and the key,
    // so the key reaches the window that was seen to hold the focus.
    XGrabServer(x.display());
    const bool focused = holdsFocus(x, static_cast<::Window>(window));
    if (focused) {
        XTestFakeKeyEvent(x.display(), key, True, CurrentTime);
        XTestFakeKeyEvent(x.display(), key, False, CurrentTime);
    }
    XUngrabServer(x.display());
    XFlush(x.display());
    if (!focused)
        qCDebug(lcActivate) << "no F7: the focus is elsewhere";
    return focused;
}

} // namespace tarvik
