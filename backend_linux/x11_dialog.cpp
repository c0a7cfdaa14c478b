#include "backend_linux/x11_dialog.h"

#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <atomic>
#include <cstdio>
#include <optional>

#include "backend_linux/xlib.h"

namespace {

// Readable once the process is ending: every open box gives up, and no new
// one opens. A pipe, so a box can sleep on it beside its X connection.
struct CancelSignal {
    std::array<int, 2> pipe_ends{-1, -1};
    std::atomic<bool> raised{false};
    CancelSignal()
    {
        if (pipe(pipe_ends.data()) != 0) pipe_ends = {-1, -1};
    }
};

constexpr int no_pipe_step_ms = 50;

CancelSignal& cancel_signal()
{
    static CancelSignal signal;
    return signal;
}

// The X server went away (the session ended). Xlib would end the process
// through exit(), whose handlers would shut SDL down over the dead
// connection; on SDL over SDL2 that can spin for ever. End at once instead,
// saying why: any thread may get here, holding Xlib's or stdio's locks, so
// only a write of a constant is safe.
extern "C" int on_lost_display(Display*)
{
    static constexpr char message[] = "bingo: lost the connection to the X display\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    _exit(1);
}

void write_to_standard_error(const std::string& body, const std::string& caption)
{
    std::fprintf(stderr, "%s\n%s\n", caption.c_str(), body.c_str());
    std::fflush(stderr);
}

MessageBoxResult result_of(DialogChoice choice)
{
    switch (choice) {
    case DialogChoice::yes: return MessageBoxResult::answered_yes;
    case DialogChoice::no: return MessageBoxResult::answered_no;
    case DialogChoice::ok: return MessageBoxResult::answered_ok;
    }
    return MessageBoxResult::answered_no;
}

DialogKey dialog_key_of(KeySym symbol, unsigned state)
{
    switch (symbol) {
    case XK_y:
    case XK_Y: return DialogKey::letter_y;
    case XK_n:
    case XK_N: return DialogKey::letter_n;
    case XK_Return:
    case XK_KP_Enter:
    case XK_space: return DialogKey::activate;
    case XK_Escape: return DialogKey::escape;
    case XK_Tab: return (state & ShiftMask) != 0 ? DialogKey::previous_button : DialogKey::next_button;
    case XK_ISO_Left_Tab:
    case XK_Left:
    case XK_Up: return DialogKey::previous_button;
    case XK_Right:
    case XK_Down: return DialogKey::next_button;
    default: return DialogKey::other;
    }
}

// One open message box window with what it needs to draw itself.
struct Box {
    explicit Box(const Xlib& library) : x(library) {}
    const Xlib& x;
    Display* display = nullptr;
    Window window = 0;
    XFontStruct* font = nullptr;
    GC gc = nullptr;
    unsigned long face = 0;
    unsigned long light = 0;
    unsigned long shadow = 0;
    unsigned long ink = 0;
    Atom delete_window = 0;
    DialogModel model;
};

unsigned long colour(const Box& box, unsigned short red, unsigned short green, unsigned short blue)
{
    XColor c{};
    c.red = red;
    c.green = green;
    c.blue = blue;
    c.flags = DoRed | DoGreen | DoBlue;
    const int screen = box.x.XDefaultScreen(box.display);
    if (box.x.XAllocColor(box.display, box.x.XDefaultColormap(box.display, screen), &c) == 0) {
        return box.x.XBlackPixel(box.display, screen);
    }
    return c.pixel;
}

DialogMetrics measure(const Box& box, const std::string& body)
{
    DialogMetrics metrics;
    metrics.ascent = box.font->ascent;
    metrics.line_height = box.font->ascent + box.font->descent + 2;
    for (const std::string& line : dialog_lines(body)) {
        metrics.line_widths.push_back(box.x.XTextWidth(box.font, line.data(), static_cast<int>(line.size())));
    }
    for (const char* label : {"Yes", "No", "OK"}) {
        metrics.label_width = std::max(metrics.label_width, box.x.XTextWidth(box.font, label, 3));
    }
    return metrics;
}

void draw_text(const Box& box, int x, int y, const std::string& text)
{
    box.x.XDrawString(box.display, box.window, box.gc, x, y, text.data(), static_cast<int>(text.size()));
}

void draw_button(const Box& box, const DialogButton& button, bool focused, bool pressed)
{
    const DialogRect& r = button.area;
    const auto w = static_cast<unsigned>(r.width - 1);
    const auto h = static_cast<unsigned>(r.height - 1);
    box.x.XSetForeground(box.display, box.gc, pressed ? box.shadow : box.light);
    box.x.XFillRectangle(box.display, box.window, box.gc, r.x, r.y, w + 1, h + 1);
    box.x.XSetForeground(box.display, box.gc, box.ink);
    box.x.XDrawRectangle(box.display, box.window, box.gc, r.x, r.y, w, h);
    if (focused) box.x.XDrawRectangle(box.display, box.window, box.gc, r.x + 3, r.y + 3, w - 6, h - 6);
    const int label_width =
        box.x.XTextWidth(box.font, button.label.data(), static_cast<int>(button.label.size()));
    const int baseline = r.y + (r.height + box.font->ascent - box.font->descent) / 2;
    draw_text(box, r.x + (r.width - label_width) / 2, baseline, button.label);
}

void draw(const Box& box)
{
    const DialogModel& m = box.model;
    box.x.XSetForeground(box.display, box.gc, box.face);
    box.x.XFillRectangle(box.display, box.window, box.gc, 0, 0, static_cast<unsigned>(m.width),
                         static_cast<unsigned>(m.height));
    box.x.XSetForeground(box.display, box.gc, box.ink);
    for (std::size_t i = 0; i < m.lines.size(); ++i) {
        draw_text(box, m.text_left, m.text_top + static_cast<int>(i) * m.line_height, m.lines[i]);
    }
    for (std::size_t i = 0; i < m.buttons.size(); ++i) {
        const int index = static_cast<int>(i);
        draw_button(box, m.buttons[i], index == m.focus, index == m.pressed);
    }
    box.x.XFlush(box.display);
}

void set_atom_property(const Box& box, const char* property, const char* value)
{
    Atom atom = box.x.XInternAtom(box.display, value, False);
    box.x.XChangeProperty(box.display, box.window, box.x.XInternAtom(box.display, property, False), XA_ATOM, 32,
                          PropModeReplace, reinterpret_cast<unsigned char*>(&atom), 1);
}

// Centred on the screen, of fixed size, marked as a dialog that stays above
// other windows: the nearest this platform has to a system-modal box.
void create_window(Box& box, const std::string& caption)
{
    const int screen = box.x.XDefaultScreen(box.display);
    const int left = (box.x.XDisplayWidth(box.display, screen) - box.model.width) / 2;
    const int top = (box.x.XDisplayHeight(box.display, screen) - box.model.height) / 2;
    box.window = box.x.XCreateSimpleWindow(box.display, box.x.XRootWindow(box.display, screen), left, top,
                                           static_cast<unsigned>(box.model.width),
                                           static_cast<unsigned>(box.model.height), 1, box.ink, box.face);
    box.x.XStoreName(box.display, box.window, caption.c_str());
    box.x.XSetIconName(box.display, box.window, caption.c_str());
    XSizeHints hints{};
    hints.flags = PPosition | PMinSize | PMaxSize;
    hints.x = left;
    hints.y = top;
    hints.min_width = hints.max_width = box.model.width;
    hints.min_height = hints.max_height = box.model.height;
    box.x.XSetWMNormalHints(box.display, box.window, &hints);
    set_atom_property(box, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG");
    set_atom_property(box, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE");
    box.delete_window = box.x.XInternAtom(box.display, "WM_DELETE_WINDOW", False);
    box.x.XSetWMProtocols(box.display, box.window, &box.delete_window, 1);
    box.x.XSelectInput(box.display, box.window,
                       ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask);
    box.gc = box.x.XCreateGC(box.display, box.window, 0, nullptr);
    box.x.XSetFont(box.display, box.gc, box.font->fid);
    box.x.XMapRaised(box.display, box.window);
}

// Handles one event; returns the answer once there is one.
std::optional<DialogChoice> handle_event(Box& box, XEvent& event)
{
    switch (event.type) {
    case Expose:
        if (event.xexpose.count == 0) draw(box);
        return std::nullopt;
    case MapNotify: {
        // Take the keyboard, so Y, N, Enter and Escape work without a click.
        // Only a viewable window may take it; anything else is an X error.
        XWindowAttributes attributes{};
        if (box.x.XGetWindowAttributes(box.display, box.window, &attributes) != 0 &&
            attributes.map_state == IsViewable) {
            box.x.XSetInputFocus(box.display, box.window, RevertToParent, CurrentTime);
        }
        return std::nullopt;
    }
    case KeyPress: {
        char text[8];
        KeySym symbol = NoSymbol;
        box.x.XLookupString(&event.xkey, text, sizeof text, &symbol, nullptr);
        auto answer = dialog_key(box.model, dialog_key_of(symbol, event.xkey.state));
        draw(box);
        return answer;
    }
    case ButtonPress:
        if (event.xbutton.button != Button1) return std::nullopt;
        dialog_mouse_press(box.model, event.xbutton.x, event.xbutton.y);
        draw(box);
        return std::nullopt;
    case ButtonRelease: {
        if (event.xbutton.button != Button1) return std::nullopt;
        auto answer = dialog_mouse_release(box.model, event.xbutton.x, event.xbutton.y);
        draw(box);
        return answer;
    }
    case ClientMessage:
        if (static_cast<Atom>(event.xclient.data.l[0]) == box.delete_window) return dialog_closed(box.model);
        return std::nullopt;
    default: return std::nullopt;
    }
}

// Sleeps until the box's connection has an event; false when the process
// began to end meanwhile, or when the box can no longer wait (it then
// counts as closed, which is No).
bool wait_for_event(const Box& box)
{
    const CancelSignal& cancel = cancel_signal();
    // Without the pipe nothing wakes the box for the shutdown, so it looks
    // at the flag in short steps instead of holding the shutdown up.
    const int timeout = cancel.pipe_ends[0] < 0 ? no_pipe_step_ms : -1;
    while (box.x.XPending(box.display) == 0) {
        if (cancel.raised.load(std::memory_order_acquire)) return false;
        std::array<pollfd, 2> sources{{{box.x.XConnectionNumber(box.display), POLLIN, 0},
                                       {cancel.pipe_ends[0], POLLIN, 0}}};
        if (poll(sources.data(), sources.size(), timeout) < 0 && errno != EINTR) return false;
        if (sources[1].revents != 0) return false;
    }
    return true;
}

std::optional<DialogChoice> run_box(Box& box)
{
    for (;;) {
        if (!wait_for_event(box)) return std::nullopt;
        XEvent event;
        box.x.XNextEvent(box.display, &event);
        if (auto answer = handle_event(box, event)) return *answer;
    }
}

}  // namespace

MessageBoxResult x11_message_box(const std::string& body, const std::string& caption, DialogButtons buttons)
{
    if (cancel_signal().raised.load(std::memory_order_acquire)) return MessageBoxResult::cancelled;
    const Xlib& x = xlib();
    Display* display = x.result == 0 ? x.XOpenDisplay(nullptr) : nullptr;
    if (display == nullptr) {
        write_to_standard_error(body, caption);
        return MessageBoxResult::not_shown;
    }
    Box box(x);
    box.display = display;
    // The server's built-in font: every X server has it, so nothing else is needed.
    box.font = x.XLoadQueryFont(display, "fixed");
    if (box.font == nullptr) {
        x.XCloseDisplay(display);
        write_to_standard_error(body, caption);
        return MessageBoxResult::not_shown;
    }
    box.face = colour(box, 0xD400, 0xD000, 0xC800);
    box.light = colour(box, 0xEE00, 0xEC00, 0xE800);
    box.shadow = colour(box, 0xA000, 0x9C00, 0x9400);
    box.ink = x.XBlackPixel(display, x.XDefaultScreen(display));
    box.model = dialog_model(body, buttons, measure(box, body));
    create_window(box, caption);
    const std::optional<DialogChoice> choice = run_box(box);
    x.XFreeGC(display, box.gc);
    x.XDestroyWindow(display, box.window);
    x.XFreeFont(display, box.font);
    x.XCloseDisplay(display);
    return choice ? result_of(*choice) : MessageBoxResult::cancelled;
}

void x11_message_box_cancel_all()
{
    CancelSignal& cancel = cancel_signal();
    if (cancel.raised.exchange(true, std::memory_order_acq_rel)) return;
    const char byte = 1;
    if (cancel.pipe_ends[1] >= 0 && write(cancel.pipe_ends[1], &byte, 1) != 1) {
        // A full or broken pipe: the boxes already have something to read.
    }
}

void x11_end_process_on_lost_display()
{
    const Xlib& x = xlib();
    if (x.result == 0) x.XSetIOErrorHandler(on_lost_display);
}
