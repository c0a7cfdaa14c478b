#pragma once
// The X server's keyboard as the global-key tests need it: Num Lock's state
// (set as a user would, with the key) and the keycode of a key, so a test can
// press the physical key whatever Num Lock makes of its keysym. Throws
// std::runtime_error when the display cannot be reached.

#include <string>
#include <vector>

bool num_lock_on();
// Presses Num Lock when its state differs from `on`, and waits for the server to show it.
void set_num_lock(bool on);
// The keycode of the key with this keysym name (as xdotool names keys), as text for xdotool.
std::string keycode_of(const std::string& keysym_name);

// Puts Num Lock back as it was when the test began.
struct NumLockAfterwards {
    bool on;
    ~NumLockAfterwards() { set_num_lock(on); }
};

// The X server's own repeat of held keys, for all keyboards.
bool key_repeat_on();
void set_key_repeat(bool on);

// Turns the server's key repeat off for a test and back as it was after:
// a key held then is heard of once, down, until it is let up.
struct KeyRepeatOffMeanwhile {
    bool was = key_repeat_on();
    KeyRepeatOffMeanwhile() { set_key_repeat(false); }
    ~KeyRepeatOffMeanwhile() { set_key_repeat(was); }
    KeyRepeatOffMeanwhile(const KeyRepeatOffMeanwhile&) = delete;
    KeyRepeatOffMeanwhile& operator=(const KeyRepeatOffMeanwhile&) = delete;
};

// Presses `key` (a keycode, see keycode_of) for `held_s` seconds wherever
// the focus is, with `modifiers` held around it, after 250 ms: the card's
// previous delivery and its 10 passes are over by then.
void tap(const std::string& key, const std::string& held_s = "0.03", const std::vector<std::string>& modifiers = {});
