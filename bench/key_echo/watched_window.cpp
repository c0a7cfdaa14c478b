/*
 * Finds a window of another program by its caption, then listens for its changes, reads its pixels
 * and sends it keys over one X connection. The constructor does the search and settles which
 * window is drawn into, its size and its colormap; the other methods rely on those values, which
 * are not refreshed if the window is later resized or replaced. Damage events wait in Xlib's queue
 * until next_damage takes one or forget_damage empties it, so a caller that wants only fresh
 * changes must forget the old ones first.
 */
#include "watched_window.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

// Windows come and go while the program starts (SDL makes and drops one), so
// a window that vanished between finding and asking is no failure: the call
// that asked sees its failure status. Every other error ends the tool, as
// Xlib's own handler does.
int ignore_vanished_windows(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow) {
        return 0;
    }
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "key_echo_latency: X error: %s (request %d)\n", text, error->request_code);
    std::exit(1);
}

// Lets a unique_ptr own memory that Xlib allocated, so it is released on every return and also
// when building the string or vector copy throws.
struct XFreeDeleter {
    void operator()(void* data) const { XFree(data); }
};

// The caption as the window manager would show it: _NET_WM_NAME (UTF-8),
// else WM_NAME.
std::optional<std::string> caption_of(Display* display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
    // Xlib counts the length in 32-bit units, so 1024 reads at most 4096 bytes of the caption.
    if (XGetWindowProperty(display, window, net_wm_name, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                           &left, &data) == Success && data != nullptr) {
        // Ownership is taken before the format is tested, so data in another format is freed too
        // before falling back to WM_NAME.
        std::unique_ptr<unsigned char, XFreeDeleter> owned(data);
        if (format == 8) {
            return std::string(reinterpret_cast<const char*>(data), count);
        }
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) != 0 && name != nullptr) {
        std::unique_ptr<char, XFreeDeleter> owned(name);
        return std::string(name);
    }
    return std::nullopt;
}

// Besides the answer, this leaves the window's position and size in `attributes`, which
// covering_chain reads right after. A window that has vanished counts as not viewable.
bool viewable(Display* display, Window window, XWindowAttributes& attributes)
{
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// A window that vanished or has no children gives an empty list, so the walks below simply end
// there.
std::vector<Window> children_of(Display* display, Window window)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) {
        return {};
    }
    std::unique_ptr<Window, XFreeDeleter> owned(children);
    return std::vector<Window>(children, children + count);
}

// Depth first from `window`: the first viewable window with the caption.
std::optional<Window> find_captioned(Display* display, Window window, const std::string& caption)
{
    XWindowAttributes attributes;
    // A window without a caption yields nothing, which never equals a string, so it is passed over
    // but its children are still searched.
    if (caption_of(display, window) == caption && viewable(display, window, attributes)) {
        return window;
    }
    for (const Window child : children_of(display, window)) {
        if (auto found = find_captioned(display, child, caption)) {
            return found;
        }
    }
    return std::nullopt;
}

// The windows from `top` down through viewable children that cover it
// exactly, as SDL stacks them; the last is the one drawn into.
std::vector<Window> covering_chain(Display* display, Window top, int width, int height)
{
    std::vector<Window> chain{top};
    // Each round goes down one level, to the first child that covers the window, and the walk ends
    // at a level with no such child. A child's x and y are relative to its parent, so 0, 0 means
    // the same corner.
    for (bool descended = true; descended;) {
        descended = false;
        for (const Window child : children_of(display, chain.back())) {
            XWindowAttributes attributes;
            if (viewable(display, child, attributes) && attributes.x == 0 && attributes.y == 0 &&
                attributes.width == width && attributes.height == height) {
                chain.push_back(child);
                descended = true;
                break;
            }
        }
    }
    return chain;
}

// The server assigns extension event numbers at run time; the base stored here is what next_damage
// adds to XDamageNotify to recognise a change.
void require_extensions(Display* display, int& damage_event_base)
{
    int damage_error_base = 0;
    if (XDamageQueryExtension(display, &damage_event_base, &damage_error_base) == 0) {
        throw std::runtime_error("the X server has no DAMAGE extension");
    }
    int xtest_event_base = 0;
    int xtest_error_base = 0;
    int major = 0;
    int minor = 0;
    if (XTestQueryExtension(display, &xtest_event_base, &xtest_error_base, &major, &minor) == 0) {
        throw std::runtime_error("the X server has no XTEST extension");
    }
}

}  // namespace

WatchedWindow::WatchedWindow(const std::string& caption, EchoClock::duration wait)
{
    connection_.reset(XOpenDisplay(nullptr));
    display_ = connection_.get();
    if (display_ == nullptr) {
        throw std::runtime_error("cannot open the X display (is DISPLAY set?)");
    }
    // Set before the search, since a window can vanish between being listed and being asked for
    // its caption. The handler applies to the whole process, not just this connection.
    XSetErrorHandler(ignore_vanished_windows);
    require_extensions(display_, damage_event_base_);

    const auto deadline = EchoClock::now() + wait;
    std::optional<Window> found;
    // The search comes before the deadline test, so the window is looked for at least once even
    // with a wait of zero.
    while (!(found = find_captioned(display_, DefaultRootWindow(display_), caption))) {
        if (EchoClock::now() > deadline) {
            throw std::runtime_error("no window captioned \"" + caption + "\" appeared");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    captioned_ = *found;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, captioned_, &attributes) == 0) {
        throw std::runtime_error("the window went away");
    }
    width_ = attributes.width;
    height_ = attributes.height;

    // Damage is watched on every window of the chain: whether drawing into
    // a child is reported on its parent depends on the server.
    const std::vector<Window> chain = covering_chain(display_, captioned_, width_, height_);
    drawn_ = chain.back();
    // Asked again for the window drawn into, because a child can have a colormap of its own and
    // read() needs that one.
    XGetWindowAttributes(display_, drawn_, &attributes);
    colormap_ = attributes.colormap;
    for (const Window window : chain) {
        // Raw rectangles are reported for each drawing operation, so later changes keep arriving
        // without the damage being subtracted after each event.
        XDamageCreate(display_, window, XDamageReportRawRectangles);
    }
    // Makes the server process the damage requests before the constructor returns, so drawing from
    // then on is reported.
    XSync(display_, False);
}

void WatchedWindow::focus()
{
    // This only asks for the focus, and a window manager may interfere, so the loop asks who holds
    // it every 10 ms for about 2 s. Focus on the child drawn into counts as well.
    XSetInputFocus(display_, captioned_, RevertToParent, CurrentTime);
    const auto deadline = EchoClock::now() + std::chrono::seconds(2);
    for (;;) {
        Window focused = 0;
        int revert = 0;
        XGetInputFocus(display_, &focused, &revert);
        if (focused == captioned_ || focused == drawn_) {
            return;
        }
        if (EchoClock::now() > deadline) {
            throw std::runtime_error("the window did not take the keyboard focus");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::optional<EchoClock::time_point> WatchedWindow::next_damage(EchoClock::time_point deadline)
{
    for (;;) {
        // Queued events are looked at before the clock, so a change that has already arrived is
        // returned even when the deadline has passed. Events of other kinds are dropped on the
        // way.
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == damage_event_base_ + XDamageNotify) {
                return EchoClock::now();
            }
        }
        // Rounded up because poll takes whole milliseconds: with 0.4 ms left, rounding down would
        // give 0 and end the wait early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - EchoClock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        // The result is not needed: after data, a timeout or an interruption, the loop checks the
        // queue and works out the remaining time again.
        poll(&connection, 1, static_cast<int>(left.count()));
    }
}

void WatchedWindow::forget_damage()
{
    // The round trip brings in the events the server sent before its reply; without it, changes
    // still on their way would survive the emptying below.
    XSync(display_, False);
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
    }
}

RgbImage WatchedWindow::read(const WindowArea& area)
{
    // The area must lie within the window: the server answers a rectangle outside it with an error
    // other than BadWindow, which ends the tool.
    XImage* image = XGetImage(display_, drawn_, area.x, area.y, static_cast<unsigned>(area.width),
                              static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        throw std::runtime_error("cannot read the window's pixels");
    }
    std::vector<unsigned long> values(static_cast<std::size_t>(area.width) * area.height);
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            values[static_cast<std::size_t>(y) * area.width + x] = XGetPixel(image, x, y);
        }
    }
    XDestroyImage(image);

    // Pixel values mean colours through the window's colormap (classic SDL
    // 1.2 picks a DirectColor visual): look each distinct value up once.
    std::map<unsigned long, std::uint32_t> rgb_of;
    for (const unsigned long value : values) {
        rgb_of.emplace(value, 0);
    }
    std::vector<XColor> colours;
    for (const auto& entry : rgb_of) {
        XColor colour{};
        colour.pixel = entry.first;
        colours.push_back(colour);
    }
    // One request resolves all the distinct values, so a large area with few colours costs a
    // single round trip.
    XQueryColors(display_, colormap_, colours.data(), static_cast<int>(colours.size()));
    for (const XColor& colour : colours) {
        // XColor channels have 16 bits and the upper eight are kept: red 0xFFFF becomes 0xFF and
        // lands in bits 16 to 23.
        rgb_of[colour.pixel] = (std::uint32_t{colour.red} >> 8) << 16 | (std::uint32_t{colour.green} >> 8) << 8 |
                               std::uint32_t{colour.blue} >> 8;
    }

    RgbImage rgb{area.width, area.height, {}};
    rgb.pixels.reserve(values.size());
    for (const unsigned long value : values) {
        rgb.pixels.push_back(rgb_of[value]);
    }
    return rgb;
}

void WatchedWindow::key_press(KeySym key)
{
    send_key(key, true);
}

void WatchedWindow::key_release(KeySym key)
{
    send_key(key, false);
}

// XTEST takes key codes, not symbols, and no modifier is sent along, so a symbol that needs Shift
// would arrive as the key's unshifted one.
void WatchedWindow::send_key(KeySym key, bool down)
{
    const KeyCode code = XKeysymToKeycode(display_, key);
    if (code == 0) {
        throw std::runtime_error(std::string("no key on the keyboard makes ") + XKeysymToString(key));
    }
    XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
    // Sends the event at once; left in Xlib's output buffer, it would go out only with some later
    // call, and that delay would count as latency.
    XFlush(display_);
}
