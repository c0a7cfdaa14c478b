#pragma once
// A model of the key events the two SDL 1.2 builds deliver under X11, as
// observed with xdotool under Xvfb, so that the keyboard layer's tests can
// type the same keys in the shape of each build.
//
//                        classic SDL 1.2.15            SDL 1.2 on SDL2
//   Ctrl+letter          control code (Ctrl+C: 0x03)   the lower-case letter
//   Ctrl+digit/punct.    X's control mapping           the key's own character
//                        (Ctrl+3: 27, Ctrl+2: 0)
//   Shift+Tab            no character                  9
//   Delete               127                           no character
//   Caps/Num Lock        down when the lock turns on,  down and up on every press
//                        up when it turns off
//   modifier press mod   without its own bit           with its own bit

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "keyboard/key_symbols.h"
#include "keyboard/keyboard.h"

enum class SdlBuild { classic, compat };

inline std::string sdl_build_name(SdlBuild build) { return build == SdlBuild::classic ? "classic" : "compat"; }

// Names the build in GoogleTest's messages.
inline void PrintTo(SdlBuild build, std::ostream* out) { *out << sdl_build_name(build); }

class SdlKeyboardModel {
public:
    explicit SdlKeyboardModel(SdlBuild build) : build_(build) {}

    // The lock state the X server reports.
    bool caps_lock = false;
    bool num_lock = false;

    std::vector<KeyEvent> press(KeySymbol symbol)
    {
        if (is_lock(symbol)) return press_lock(symbol);
        std::vector<KeyEvent> events;
        if (is_modifier(symbol)) {
            const unsigned own = modifier_bit(symbol);
            held_modifiers_.push_back(symbol);
            events.push_back(KeyEvent{true, symbol, 0, build_ == SdlBuild::compat ? mod_bits() : mod_bits() & ~own});
            return events;
        }
        events.push_back(KeyEvent{true, symbol, unicode_of(symbol), mod_bits()});
        return events;
    }

    std::vector<KeyEvent> release(KeySymbol symbol)
    {
        if (is_lock(symbol)) {
            if (build_ == SdlBuild::classic) return {};
            return {KeyEvent{false, symbol, 0, mod_bits()}};
        }
        std::erase(held_modifiers_, symbol);
        return {KeyEvent{false, symbol, 0, mod_bits()}};
    }

    // Presses the modifiers in order, taps the key, releases the modifiers.
    std::vector<KeyEvent> stroke(const std::vector<KeySymbol>& modifiers, KeySymbol symbol)
    {
        std::vector<KeyEvent> events;
        for (KeySymbol modifier : modifiers) append(events, press(modifier));
        append(events, press(symbol));
        append(events, release(symbol));
        for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it) append(events, release(*it));
        return events;
    }

    std::vector<KeyEvent> tap(KeySymbol symbol) { return stroke({}, symbol); }

private:
    SdlBuild build_;
    std::vector<KeySymbol> held_modifiers_;

    static void append(std::vector<KeyEvent>& to, const std::vector<KeyEvent>& more)
    {
        to.insert(to.end(), more.begin(), more.end());
    }

    static bool is_lock(KeySymbol symbol) { return symbol == key_symbol::caps_lock || symbol == key_symbol::num_lock; }

    static bool is_modifier(KeySymbol symbol)
    {
        return symbol >= key_symbol::right_shift && symbol <= key_symbol::left_alt;
    }

    // SDLMod bits: LSHIFT 0x1, RSHIFT 0x2, LCTRL 0x40, RCTRL 0x80, LALT 0x100, RALT 0x200.
    static unsigned modifier_bit(KeySymbol symbol)
    {
        switch (symbol) {
        case key_symbol::left_shift: return 0x0001;
        case key_symbol::right_shift: return 0x0002;
        case key_symbol::left_ctrl: return 0x0040;
        case key_symbol::right_ctrl: return 0x0080;
        case key_symbol::left_alt: return 0x0100;
        case key_symbol::right_alt: return 0x0200;
        default: return 0;
        }
    }

    unsigned mod_bits() const
    {
        unsigned bits = (num_lock ? 0x1000u : 0u) | (caps_lock ? 0x2000u : 0u);
        for (KeySymbol symbol : held_modifiers_) bits |= modifier_bit(symbol);
        return bits;
    }

    bool held(KeySymbol a, KeySymbol b) const
    {
        return std::find(held_modifiers_.begin(), held_modifiers_.end(), a) != held_modifiers_.end() ||
               std::find(held_modifiers_.begin(), held_modifiers_.end(), b) != held_modifiers_.end();
    }
    bool shift() const { return held(key_symbol::left_shift, key_symbol::right_shift); }
    bool ctrl() const { return held(key_symbol::left_ctrl, key_symbol::right_ctrl); }

    std::vector<KeyEvent> press_lock(KeySymbol symbol)
    {
        bool& lock = symbol == key_symbol::caps_lock ? caps_lock : num_lock;
        lock = !lock;
        if (build_ == SdlBuild::compat) return {KeyEvent{true, symbol, 0, mod_bits()}};
        return {KeyEvent{lock, symbol, 0, mod_bits()}};
    }

    static char us_shifted(KeySymbol symbol)
    {
        constexpr std::string_view plain = "1234567890-=[]\\;',./`";
        constexpr std::string_view shifted = "!@#$%^&*()_+{}|:\"<>?~";
        const auto at = plain.find(static_cast<char>(symbol));
        return at == std::string_view::npos ? static_cast<char>(symbol) : shifted[at];
    }

    // The character of a key as typed: Shift and Caps Lock applied.
    std::uint16_t typed_character(KeySymbol symbol) const
    {
        const int character = static_cast<int>(symbol);
        if (character >= 'a' && character <= 'z') {
            return static_cast<std::uint16_t>(shift() != caps_lock ? character - 32 : character);
        }
        if (character >= ' ' && character <= '~') {
            return static_cast<std::uint16_t>(static_cast<unsigned char>(shift() ? us_shifted(symbol) : character));
        }
        return 0;
    }

    std::uint16_t keypad_character(KeySymbol symbol) const
    {
        constexpr std::string_view characters = "0123456789./*-+\r";
        const char c = characters[static_cast<std::size_t>(symbol - key_symbol::keypad_0)];
        if (symbol <= key_symbol::keypad_period && (!num_lock || shift())) return 0;
        return static_cast<std::uint16_t>(c);
    }

    std::uint16_t unicode_of(KeySymbol symbol) const
    {
        if (symbol >= key_symbol::keypad_0 && symbol <= key_symbol::keypad_enter) {
            if (build_ == SdlBuild::compat && ctrl() && symbol != key_symbol::keypad_enter) return 0;
            return keypad_character(symbol);
        }
        switch (symbol) {
        case key_symbol::backspace: return 8;
        case key_symbol::tab: return build_ == SdlBuild::classic && shift() ? 0 : 9;
        case key_symbol::enter: return 13;
        case key_symbol::escape: return 27;
        case key_symbol::delete_key: return build_ == SdlBuild::classic ? 127 : 0;
        default: break;
        }
        if (symbol < KeySymbol{' '} || symbol > KeySymbol{'~'}) return 0;
        if (!ctrl()) return typed_character(symbol);
        return build_ == SdlBuild::classic ? x_control_character(typed_character(symbol))
                                           : compat_control_character(symbol);
    }

    // Xlib's Ctrl mapping of a character.
    static std::uint16_t x_control_character(std::uint16_t c)
    {
        if (c >= '@' && c <= '~') return c & 0x1F;
        if (c == ' ' || c == '2') return 0;
        if (c >= '3' && c <= '7') return static_cast<std::uint16_t>(27 + (c - '3'));
        if (c == '8') return 127;
        if (c == '/') return 31;
        return c;
    }

    // The SDL2 build reports the key's own character, and none for Space.
    static std::uint16_t compat_control_character(KeySymbol symbol)
    {
        return symbol == KeySymbol{' '} ? 0 : static_cast<std::uint16_t>(symbol);
    }
};
