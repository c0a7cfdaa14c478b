/*
 * Reads and changes the X server's keyboard state for tests, and presses keys for a measured time.
 * State is read through Xlib on a connection opened for each call and closed on return, while key
 * presses go through xdotool. The settings belong to the server and outlast these connections, so
 * a test that changes one has to put it back.
 */
#include "x_keyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include "process.h"

namespace {

using DisplayHandle = std::unique_ptr<Display, int (*)(Display*)>;

DisplayHandle open_display()
{
    DisplayHandle display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) throw std::runtime_error("cannot open the X display");
    return display;
}

}  // namespace

bool num_lock_on()
{
    const DisplayHandle display = open_display();
    XkbStateRec state{};
    if (XkbGetState(display.get(), XkbUseCoreKbd, &state) != Success) throw std::runtime_error("no keyboard state");
    // Num Lock is a locked modifier, conventionally Mod2; the mask picks its bit out of the
    // others, such as Caps Lock.
    return (state.locked_mods & Mod2Mask) != 0;
}

void set_num_lock(bool on)
{
    // The key toggles, so pressing it when the state is already right would turn it wrong.
    if (num_lock_on() == on) return;
    command_output("xdotool", {"key", "Num_Lock"});
    // xdotool may return before the new state shows, so it is polled up to 100 times, 10 ms apart.
    for (int tries = 0; tries < 100 && num_lock_on() != on; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (num_lock_on() != on) throw std::runtime_error("Num Lock did not change");
}

bool key_repeat_on()
{
    const DisplayHandle display = open_display();
    XKeyboardState state{};
    XGetKeyboardControl(display.get(), &state);
    return state.global_auto_repeat == AutoRepeatModeOn;
}

void set_key_repeat(bool on)
{
    const DisplayHandle display = open_display();
    XKeyboardControl control{};
    control.auto_repeat_mode = on ? AutoRepeatModeOn : AutoRepeatModeOff;
    XChangeKeyboardControl(display.get(), KBAutoRepeatMode, &control);
    // Waits until the server has handled the request, so that a key pressed next already meets the
    // new setting.
    XSync(display.get(), False);
}

std::string keycode_of(const std::string& keysym_name)
{
    const DisplayHandle display = open_display();
    const KeySym keysym = XStringToKeysym(keysym_name.c_str());
    // Keycode 0 is no key: it stands here both for a name X does not know and for a keysym that no
    // key carries.
    const KeyCode code = keysym == NoSymbol ? 0 : XKeysymToKeycode(display.get(), keysym);
    if (code == 0) throw std::runtime_error("no key for " + keysym_name);
    return std::to_string(code);
}

void tap(const std::string& key, const std::string& held_s, const std::vector<std::string>& modifiers)
{
    // The end of the card's last delivery shows nowhere: a fixed wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    // Everything goes into one xdotool call, so that no process start adds to the time the key is
    // held. With modifier shift the order is shift down, key down, sleep, key up, shift up.
    std::vector<std::string> arguments;
    for (const std::string& modifier : modifiers) arguments.insert(arguments.end(), {"keydown", modifier});
    // Without --delay 0 xdotool waits 12 ms after each key event, and the
    // tap would last that much longer.
    arguments.insert(arguments.end(), {"keydown", "--delay", "0", key, "sleep", held_s, "keyup", "--delay", "0", key});
    for (const std::string& modifier : modifiers) arguments.insert(arguments.end(), {"keyup", modifier});
    command_output("xdotool", arguments);
}
