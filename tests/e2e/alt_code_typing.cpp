#include "alt_code_typing.h"

#include <array>
#include <chrono>
#include <thread>

#include "process.h"

namespace {

using namespace std::chrono_literals;

// As in bingo_play.cpp: classic SDL 1.2 drops a press that follows the
// release of the same key at once, and a tap shorter than the program's
// event pass meets a fault of SDL 1.2 on SDL2.
const std::string typing_delay_ms = "60";
constexpr auto key_hold_time = 60ms;
constexpr auto between_keys = 40ms;

// The keypad's digit keys by the names they have with Num Lock off, as Xvfb
// starts: xdotool then presses each key as it is. Named by their digits
// (KP_1), it presses Num Lock around each one and lets the key go with Num
// Lock toggled back, so that Wine takes the release for another key (End,
// not keypad 1) and the next press of keypad 1 for the system's repeat of a
// key still down.
constexpr std::array<const char*, 10> keypad_digit_keys = {
    "KP_Insert",  // 0
    "KP_End",     // 1
    "KP_Down",    // 2
    "KP_Next",    // 3
    "KP_Left",    // 4
    "KP_Begin",   // 5
    "KP_Right",   // 6
    "KP_Home",    // 7
    "KP_Up",      // 8
    "KP_Prior",   // 9
};

// Lets go of a held key when the typing stops early, so that no key stays
// down on the X server for the next test.
class HeldKey {
public:
    explicit HeldKey(std::string key) : key_(std::move(key)) { key_hold(key_); }
    ~HeldKey()
    {
        try {
            key_release(key_);
        } catch (...) {
            // The X server is gone or busy; the next press of the key frees it.
        }
    }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

private:
    std::string key_;
};

}  // namespace

void type_alt_code(WindowId window, std::uint8_t code)
{
    window_focus(window);
    const HeldKey alt("Alt_L");
    std::this_thread::sleep_for(between_keys);
    for (const char digit : std::to_string(code)) {
        {
            const HeldKey keypad(keypad_digit_keys[static_cast<std::size_t>(digit - '0')]);
            std::this_thread::sleep_for(key_hold_time);
        }
        std::this_thread::sleep_for(between_keys);
    }
}

void type_code_page_437(WindowId window, const std::string& text)
{
    window_focus(window);
    std::string plain;
    const auto type_plain = [&] {
        if (!plain.empty()) command_output("xdotool", {"type", "--delay", typing_delay_ms, "--", plain});
        plain.clear();
    };
    for (const char byte : text) {
        const auto code = static_cast<std::uint8_t>(byte);
        if (code < 0x80) {
            plain += byte;
        } else {
            type_plain();
            type_alt_code(window, code);
        }
    }
    type_plain();
}
