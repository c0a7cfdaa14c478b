#pragma once
// The X server's keyboard as the global-key tests need it: Num Lock's state
// (set as a user would, with the key) and the keycode of a key, so a test can
// press the physical key whatever Num Lock makes of its keysym. Throws
// std::runtime_error when the display cannot be reached.

#include <string>

bool num_lock_on();
// Presses Num Lock when its state differs from `on`, and waits for the server to show it.
void set_num_lock(bool on);
// The keycode of the key with this keysym name (as xdotool names keys), as text for xdotool.
std::string keycode_of(const std::string& keysym_name);
