#include "backend_linux/x11_global_keys.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "backend_linux/xinput.h"
#include "backend_linux/xlib.h"

namespace {

struct ListenedKey {
    PhysicalKey key;
    KeyCode code = 0;  // 0: this keyboard has no such key
    bool down = false;
    bool pressed = false;  // went down since it was last asked about
};

using Keymap = std::array<char, 32>;

bool keymap_has(const Keymap& keymap, KeyCode code)
{
    return (static_cast<unsigned char>(keymap[code / 8]) & (1u << (code % 8))) != 0;
}

// The XInput major opcode when the server speaks XInput 2.1 or later and
// libXi is there; -1 otherwise.
//
// Raw events miss no release there: from 2.1 on they come even while
// another client grabs the keyboard (a screen locker, a menu), and a device
// the server disables or removes has its held keys released first, with raw
// releases. Under Xvfb both showed: a key released during another client's
// grab, and a key held on a master device that was then removed. A switch
// to another virtual terminal, which disables every device, cannot be tried
// there; it takes the same way through the server. A 2.0 server
// keeps raw events from everyone but the grabbing client during a grab, so
// a key released under a screen locker would stay down: there the key state
// is asked for instead, which cannot miss a release.
int xinput2_opcode(const Xlib& x, Display* display)
{
    const XInput& xi = xinput();
    if (!xi.bound) return -1;
    int opcode = 0;
    int first_event = 0;
    int first_error = 0;
    if (!x.XQueryExtension(display, "XInputExtension", &opcode, &first_event, &first_error)) return -1;
    int major = 2;
    int minor = 2;
    if (xi.XIQueryVersion(display, &major, &minor) != Success) return -1;
    if (major < 2 || (major == 2 && minor < 1)) return -1;
    return opcode;
}

void select_raw_keys(const Xlib& x, Display* display)
{
    std::array<unsigned char, XIMaskLen(XI_LASTEVENT)> bits{};
    XISetMask(bits.data(), XI_RawKeyPress);
    XISetMask(bits.data(), XI_RawKeyRelease);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(bits.size()), bits.data()};
    xinput().XISelectEvents(display, x.XRootWindow(display, x.XDefaultScreen(display)), &mask, 1);
    x.XFlush(display);
}

}  // namespace

struct X11GlobalKeys::Listening {
    const Xlib& x;
    Display* display;
    std::vector<ListenedKey> keys;
    int xinput_opcode = -1;  // -1: no raw events, the key state is asked for
    // Without raw events: the latest key state, which answers the six
    // questions of one poll with one round trip.
    Keymap keymap{};
    std::chrono::steady_clock::time_point keymap_taken{};

    Keymap query_keymap()
    {
        Keymap state{};
        x.XQueryKeymap(display, state.data());
        return state;
    }

    void note_key(KeyCode code, bool press)
    {
        for (ListenedKey& listened : keys) {
            if (listened.code != code) continue;
            listened.down = press;
            listened.pressed = listened.pressed || press;
        }
    }

    // The events `mode` finds: those in Xlib's queue, or those that reached
    // the connection too. Never a request, never a wait.
    void take_raw_keys(int mode)
    {
        while (x.XEventsQueued(display, mode) > 0) {
            XEvent event;
            x.XNextEvent(display, &event);
            XGenericEventCookie& cookie = event.xcookie;
            if (cookie.type != GenericEvent || cookie.extension != xinput_opcode) continue;
            if (!x.XGetEventData(display, &cookie)) continue;
            const auto* raw = static_cast<const XIRawEvent*>(cookie.data);
            if (cookie.evtype == XI_RawKeyPress || cookie.evtype == XI_RawKeyRelease) {
                note_key(static_cast<KeyCode>(raw->detail), cookie.evtype == XI_RawKeyPress);
            }
            x.XFreeEventData(display, &cookie);
        }
    }

    bool keymap_down(KeyCode code)
    {
        // One reading serves the questions of one poll, not the next poll's.
        constexpr auto reading_lifetime = std::chrono::milliseconds(4);
        const auto now = std::chrono::steady_clock::now();
        if (now - keymap_taken >= reading_lifetime) {
            keymap = query_keymap();
            keymap_taken = now;
        }
        return keymap_has(keymap, code);
    }
};

X11GlobalKeys::X11GlobalKeys() = default;

X11GlobalKeys::~X11GlobalKeys()
{
    listen({});
}

void X11GlobalKeys::listen(std::span<const PhysicalKey> keys)
{
    const std::lock_guard lock(mutex_);
    if (listening_) {
        // Closing the connection ends its selection too.
        listening_->x.XCloseDisplay(listening_->display);
        listening_.reset();
    }
    if (keys.empty()) return;
    const Xlib& x = xlib();
    if (x.result != 0) return;
    Display* display = xlib_open_display(x);
    if (display == nullptr) return;
    listening_.reset(new Listening{x, display, {}, xinput2_opcode(x, display)});
    for (const PhysicalKey& key : keys) {
        listening_->keys.push_back({key, x.XKeysymToKeycode(display, key.x_keysym)});
    }
    if (listening_->xinput_opcode < 0) return;
    select_raw_keys(x, display);
    // Keys already held count as held: the events tell only of changes.
    const Keymap held = listening_->query_keymap();
    for (ListenedKey& listened : listening_->keys) listened.down = listened.code != 0 && keymap_has(held, listened.code);
    // Events read with the reply would not raise the connection again.
    listening_->take_raw_keys(QueuedAlready);
}

bool X11GlobalKeys::down(const PhysicalKey& key)
{
    const std::lock_guard lock(mutex_);
    if (!listening_) return false;
    Listening& listening = *listening_;
    const auto found = std::ranges::find(listening.keys, key, &ListenedKey::key);
    if (found == listening.keys.end() || found->code == 0) return false;
    if (listening.xinput_opcode < 0) return listening.keymap_down(found->code);
    const bool was_down = found->down || found->pressed;
    found->pressed = false;
    return was_down;
}

int X11GlobalKeys::events_descriptor()
{
    const std::lock_guard lock(mutex_);
    if (!listening_ || listening_->xinput_opcode < 0) return -1;
    return listening_->x.XConnectionNumber(listening_->display);
}

void X11GlobalKeys::read_events()
{
    const std::lock_guard lock(mutex_);
    if (!listening_ || listening_->xinput_opcode < 0) return;
    listening_->take_raw_keys(QueuedAfterReading);
}
