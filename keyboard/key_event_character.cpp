#include <string_view>

#include "keyboard/key_symbols.h"
#include "keyboard/keyboard_layer.h"

using key_symbol::is_letter_symbol;
using key_symbol::is_keypad_symbol;
using key_symbol::is_printable_symbol;
using key_symbol::is_control_key_symbol;

namespace {

// The keys of the US main block and their shifted characters, in pairs.
constexpr std::string_view us_unshifted = "1234567890-=[]\\;',./`";
constexpr std::string_view us_shifted = "!@#$%^&*()_+{}|:\"<>?~";
static_assert(us_unshifted.size() == us_shifted.size());

// The characters keypad keys give while Num Lock is on: 0-9, period, slash,
// asterisk, minus, plus, Enter.
constexpr std::string_view keypad_characters = "0123456789./*-+\r";
static_assert(keypad_characters.size() == key_symbol::keypad_enter - key_symbol::keypad_0 + 1);

// What a Ctrl combination reports. X turns Ctrl+3 into Escape and the SDL2
// build reports Ctrl+C as 'c'; what the press rules expect is this: letters
// and [ \ ] give their control codes, Backspace, Tab and Escape themselves,
// Enter a line feed, and every other key no character, so that the Ctrl
// column of the translation table decides.
std::uint32_t control_character(KeySymbol symbol)
{
    if (is_letter_symbol(symbol)) return static_cast<std::uint32_t>(symbol - key_symbol::first_letter + 1);
    switch (symbol) {
    case KeySymbol{'['}: return 27;
    case KeySymbol{'\\'}: return 28;
    case KeySymbol{']'}: return 29;
    case key_symbol::backspace: return 8;
    case key_symbol::tab: return 9;
    case key_symbol::enter: return 10;
    case key_symbol::escape: return 27;
    default: return 0;
    }
}

// Whether character u is what key `symbol` types by itself or with Shift on
// a US keyboard.
bool is_own_character(KeySymbol symbol, std::uint32_t u)
{
    if (is_letter_symbol(symbol)) {
        return u == static_cast<std::uint32_t>(symbol) || u == static_cast<std::uint32_t>(symbol) - 32;
    }
    if (is_control_key_symbol(symbol)) return u == static_cast<std::uint32_t>(symbol);
    if (!is_printable_symbol(symbol)) return false;
    if (u == static_cast<std::uint32_t>(symbol)) return true;
    const std::size_t at = us_unshifted.find(static_cast<char>(symbol));
    return at != std::string_view::npos && u == static_cast<unsigned char>(us_shifted[at]);
}

}  // namespace

std::uint32_t key_event_character(const KeyboardLayer& layer, const KeyEvent& event)
{
    const KeySymbol symbol = event.symbol;
    const std::uint32_t u = event.unicode;
    if (symbol == key_symbol::none) return u;
    if (is_keypad_symbol(symbol)) {
        // X reports no character for Shift with a keypad digit; the keypad
        // rows expect the Num Lock state alone to decide.
        const bool digit_or_period = symbol <= key_symbol::keypad_period;
        if (digit_or_period && !keyboard_num_lock_on(layer)) return 0;
        return static_cast<unsigned char>(keypad_characters[static_cast<std::size_t>(symbol - key_symbol::keypad_0)]);
    }
    const bool ctrl = keyboard_ctrl_held(layer);
    const bool alt = keyboard_alt_held(layer);
    if (ctrl && alt) return key_press_is_altgr(layer, event) ? u : 0;
    if (ctrl) return control_character(symbol);
    // Shift+Tab reports no character on the classic build.
    if (is_control_key_symbol(symbol)) return static_cast<std::uint32_t>(symbol);
    // With Alt the key's own character decides, reported or not.
    if (alt && u == 0 && is_printable_symbol(symbol)) return static_cast<std::uint32_t>(symbol);
    return u;
}

bool key_press_is_altgr(const KeyboardLayer& layer, const KeyEvent& event)
{
    if (event.unicode == 0) return false;
    const bool left_ctrl = keyboard_holds(layer, key_number::left_ctrl);
    const bool right_ctrl = keyboard_holds(layer, key_number::right_ctrl);
    const bool left_alt = keyboard_holds(layer, key_number::left_alt);
    const bool right_alt = keyboard_holds(layer, key_number::right_alt);
    if (!right_alt || left_alt || right_ctrl) return false;
    // Windows reports AltGr as Left Ctrl with Right Alt.
    if (left_ctrl) return true;
    // X reports AltGr as Right Alt alone on the SDL2 build (the classic build
    // gives it a symbol of its own): a character the key does not type by
    // itself or with Shift came through AltGr.
    return !is_own_character(event.symbol, event.unicode);
}
