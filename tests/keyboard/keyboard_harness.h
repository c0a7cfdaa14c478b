#pragma once
// A keyboard layer wired to its own queue and flags, fed one event pass at a
// time the way the main loop does: lock state from the X server first, then
// the pass's key events.

#include <atomic>
#include <string>
#include <vector>

#include "errors/error_state.h"
#include "keyboard/key_queue.h"
#include "keyboard/keyboard_layer.h"
#include "platform/lifecycle.h"
#include "platform/lifecycle_keys.h"
#include "sdl_keyboard_model.h"

struct KeyboardHarness {
    Lifecycle lifecycle;
    LifecycleKeys lifecycle_keys{lifecycle};
    KeyQueue queue;
    ErrorState errors;
    std::atomic<int> full_screen_requests{0};
    KeyboardLayer layer = make_keyboard_layer(queue, lifecycle_keys, full_screen_requests);

    void pass(const SdlKeyboardModel& model, const std::vector<KeyEvent>& events)
    {
        keyboard_sync_locks(layer, model.caps_lock, model.num_lock);
        for (const KeyEvent& event : events) keyboard_handle_event(layer, event);
    }

    // Every key code waiting in the queue, in order.
    std::vector<Text> read_all()
    {
        std::vector<Text> keys;
        for (Text key = key_read(queue, errors); !key.empty(); key = key_read(queue, errors)) keys.push_back(key);
        return keys;
    }
};

inline Text nul_and(int code) { return Text{'\0', static_cast<char>(code)}; }
inline Text char_text(int code) { return Text(1, static_cast<char>(code)); }

// Key texts shown readably in failure messages: printable characters as they
// are, others as <n>.
inline std::string describe_keys(const std::vector<Text>& keys)
{
    std::string out = "[";
    for (const Text& key : keys) {
        if (out.size() > 1) out += ", ";
        for (unsigned char c : key) out += (c >= 32 && c < 127) ? std::string(1, static_cast<char>(c)) : "<" + std::to_string(c) + ">";
    }
    return out + "]";
}
