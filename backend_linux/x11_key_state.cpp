#include "backend_linux/x11_key_state.h"


#include <array>
#include <chrono>
#include <iterator>

#include "errors/error_state.h"
#include "backend_linux/xlib.h"
#include "keyboard/windows_virtual_keys.h"

namespace {

constexpr std::uint16_t down_bit = 0x8000;
constexpr std::uint16_t toggled_bit = 0x0001;

// The Windows virtual-key codes the program asks about, with the X keysym of
// the same key and, for the lock keys, the modifier that is locked while the
// lock is on. A second keysym names the same key at another level.
struct VirtualKeyRow {
    VirtualKey virtual_key;
    KeySym keysym;
    KeySym other_keysym;  // 0 for none
    unsigned int lock_mask;
};

constexpr VirtualKeyRow virtual_keys[] = {
    {virtual_key::left, 0xFF51, 0, 0},                // XK_Left
    {virtual_key::up, 0xFF52, 0, 0},                  // XK_Up
    {virtual_key::right, 0xFF53, 0, 0},               // XK_Right
    {virtual_key::down, 0xFF54, 0, 0},                // XK_Down
    {virtual_key::keypad_3, 0xFFB3, 0xFF9B, 0},       // XK_KP_3, XK_KP_Next (Num Lock off)
    {virtual_key::keypad_decimal, 0xFFAE, 0xFF9F, 0}, // XK_KP_Decimal, XK_KP_Delete (Num Lock off)
    {virtual_key::caps_lock, 0xFFE5, 0, LockMask},    // XK_Caps_Lock
    {virtual_key::num_lock, 0xFF7F, 0, Mod2Mask},     // XK_Num_Lock
    {virtual_key::scroll_lock, 0xFF14, 0, 0},         // XK_Scroll_Lock (X keeps no lock state for it)
    {virtual_key::left_shift, 0xFFE1, 0, 0},          // XK_Shift_L
    {virtual_key::right_shift, 0xFFE2, 0, 0},         // XK_Shift_R
    {virtual_key::left_ctrl, 0xFFE3, 0, 0},           // XK_Control_L
    {virtual_key::right_ctrl, 0xFFE4, 0, 0},          // XK_Control_R
    {virtual_key::left_alt, 0xFFE9, 0, 0},            // XK_Alt_L
    {virtual_key::right_alt, 0xFFEA, 0, 0},           // XK_Alt_R
};
static_assert(std::size(virtual_keys) == 15, "37-40, 99, 110, 20, 144, 145 and 160-165");

const VirtualKeyRow* find_virtual_key(VirtualKey virtual_key)
{
    for (const VirtualKeyRow& row : virtual_keys) {
        if (row.virtual_key == virtual_key) return &row;
    }
    return nullptr;
}

// How long one reading of the keyboard answers further queries. The
// application asks about six keys in one pass and the event pass about two
// locks: each group then costs one round trip to the X server, not one per
// key, and no press the program could notice is shorter than this.
constexpr auto reading_lifetime = std::chrono::milliseconds(4);

template <typename Value>
struct Reading {
    Value value{};
    std::chrono::steady_clock::time_point taken{};
    bool valid = false;

    bool fresh(std::chrono::steady_clock::time_point now) const { return valid && now - taken < reading_lifetime; }
};

// This thread's own connection to the X server, opened at its first query,
// and its latest readings of the keyboard.
struct ThreadConnection {
    Display* display = nullptr;
    bool opened = false;
    int (*close_display)(Display*) = nullptr;
    Reading<std::array<char, 32>> keymap;
    Reading<unsigned int> locked_mods;

    ThreadConnection() = default;
    ThreadConnection(const ThreadConnection&) = delete;
    ThreadConnection& operator=(const ThreadConnection&) = delete;
    ~ThreadConnection()
    {
        if (display != nullptr) close_display(display);
    }
};

ThreadConnection& thread_connection(const Xlib& functions)
{
    thread_local ThreadConnection connection;
    if (!connection.opened) {
        connection.opened = true;
        connection.display = xlib_open_display(functions);
        connection.close_display = functions.XCloseDisplay;
    }
    return connection;
}

const std::array<char, 32>& current_keymap(const Xlib& functions, ThreadConnection& connection)
{
    const auto now = std::chrono::steady_clock::now();
    if (!connection.keymap.fresh(now)) {
        connection.keymap.value.fill(0);
        functions.XQueryKeymap(connection.display, connection.keymap.value.data());
        connection.keymap = {connection.keymap.value, now, true};
    }
    return connection.keymap.value;
}

unsigned int current_locked_mods(const Xlib& functions, ThreadConnection& connection)
{
    const auto now = std::chrono::steady_clock::now();
    if (!connection.locked_mods.fresh(now)) {
        XkbStateRec state{};
        const bool read = functions.XkbGetState(connection.display, XkbUseCoreKbd, &state) == Success;
        connection.locked_mods = {read ? state.locked_mods : 0u, now, true};
    }
    return connection.locked_mods.value;
}

bool keysym_down(const Xlib& functions, Display* display, const std::array<char, 32>& keymap,
                 KeySym keysym)
{
    if (keysym == 0) return false;
    const KeyCode keycode = functions.XKeysymToKeycode(display, keysym);
    if (keycode == 0) return false;  // the keyboard has no such key
    return (static_cast<unsigned char>(keymap[keycode / 8]) & (1u << (keycode % 8))) != 0;
}

bool key_down(const Xlib& functions, ThreadConnection& connection, const VirtualKeyRow& row)
{
    const std::array<char, 32>& keymap = current_keymap(functions, connection);
    return keysym_down(functions, connection.display, keymap, row.keysym) ||
           keysym_down(functions, connection.display, keymap, row.other_keysym);
}

}  // namespace

int key_state_bind(KeyStateBinding& binding)
{
    const Xlib& library = xlib();
    binding.result = library.result;
    if (binding.result == 0) binding.functions = &library;
    return binding.result;
}

std::int16_t key_state_query(const KeyStateBinding& binding, VirtualKey virtual_key)
{
    if (binding.result != 0) return 0;
    const VirtualKeyRow* row = find_virtual_key(virtual_key);
    if (row == nullptr) return 0;
    const Xlib& functions = *binding.functions;
    ThreadConnection& connection = thread_connection(functions);
    if (connection.display == nullptr) return 0;
    std::uint16_t state = 0;
    if (key_down(functions, connection, *row)) state |= down_bit;
    if (row->lock_mask != 0 && (current_locked_mods(functions, connection) & row->lock_mask) != 0) {
        state |= toggled_bit;
    }
    return static_cast<std::int16_t>(state);
}
