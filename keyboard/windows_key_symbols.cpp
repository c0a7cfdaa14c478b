#include "keyboard/windows_key_symbols.h"

#include <array>

#include "keyboard/key_symbols.h"
#include "keyboard/windows_virtual_keys.h"

namespace {

namespace vk = virtual_key;
namespace ks = key_symbol;

// One key, or a run of keys whose codes and symbols both count up by one.
// Windows gives the keypad's navigation keys (Num Lock off) and the
// navigation block the same codes and sets the extended flag on the block's;
// X11 tells them apart, so the Linux build gets keypad symbols for the first.
struct VirtualKeyRow {
    VirtualKey first_key;
    VirtualKey last_key;
    KeySymbol plain_symbol;     // without the extended flag
    KeySymbol extended_symbol;  // with it
};

constexpr VirtualKeyRow key(VirtualKey virtual_key, KeySymbol symbol)
{
    return {virtual_key, virtual_key, symbol, symbol};
}
constexpr VirtualKeyRow keys(VirtualKey first, VirtualKey last, KeySymbol first_symbol)
{
    return {first, last, first_symbol, first_symbol};
}
constexpr VirtualKeyRow split(VirtualKey virtual_key, KeySymbol plain_symbol, KeySymbol extended_symbol)
{
    return {virtual_key, virtual_key, plain_symbol, extended_symbol};
}
constexpr KeySymbol keypad(int digit) { return ks::keypad_0 + digit; }

constexpr VirtualKeyRow virtual_key_rows[] = {
    keys(vk::letter_a, vk::letter_z, ks::first_letter),  // A-Z: the lower-case letters
    keys(vk::digit_0, vk::digit_9, KeySymbol{'0'}),      // the digit row
    key(vk::space, ks::space),                           // Space
    split(vk::enter, ks::enter, ks::keypad_enter),       // Enter; extended: keypad Enter
    key(vk::backspace, ks::backspace),                   // Backspace
    key(vk::tab, ks::tab),                               // Tab
    key(vk::escape, ks::escape),                         // Escape
    key(vk::pause, ks::pause),                           // Pause
    key(vk::cancel, ks::break_key),                      // Ctrl+Break
    keys(vk::f1, vk::f15, ks::f1),                       // F1-F15
    // The navigation block (extended) and the keypad with Num Lock off.
    split(vk::home, keypad(7), ks::home),                      // Home / keypad 7
    split(vk::up, keypad(8), ks::up),                          // Up / keypad 8
    split(vk::page_up, keypad(9), ks::page_up),                // Page Up / keypad 9
    split(vk::left, keypad(4), ks::left),                      // Left / keypad 4
    key(vk::clear, keypad(5)),                                 // keypad 5
    split(vk::right, keypad(6), ks::right),                    // Right / keypad 6
    split(vk::end, keypad(1), ks::end),                        // End / keypad 1
    split(vk::down, keypad(2), ks::down),                      // Down / keypad 2
    split(vk::page_down, keypad(3), ks::page_down),            // Page Down / keypad 3
    split(vk::insert, keypad(0), ks::insert),                  // Insert / keypad 0
    split(vk::delete_key, ks::keypad_period, ks::delete_key),  // Delete / keypad period
    // The keypad with Num Lock on, and its operators.
    keys(vk::keypad_0, vk::keypad_9, ks::keypad_0),    // keypad 0-9
    key(vk::keypad_decimal, ks::keypad_period),        // keypad period
    key(vk::keypad_divide, ks::keypad_divide),         // keypad slash
    key(vk::keypad_multiply, ks::keypad_multiply),     // keypad asterisk
    key(vk::keypad_subtract, ks::keypad_minus),        // keypad minus
    key(vk::keypad_add, ks::keypad_plus),              // keypad plus
    // Modifiers. Both Shifts share one code without the extended flag; see
    // key_symbol_of_virtual_key for the right one.
    key(vk::shift, ks::left_shift),                      // Shift
    split(vk::control, ks::left_ctrl, ks::right_ctrl),   // Ctrl; extended: Right Ctrl
    split(vk::alt, ks::left_alt, ks::right_alt),         // Alt; extended: Right Alt
    key(vk::left_shift, ks::left_shift),                 // Left Shift
    key(vk::right_shift, ks::right_shift),               // Right Shift
    key(vk::left_ctrl, ks::left_ctrl),                   // Left Ctrl
    key(vk::right_ctrl, ks::right_ctrl),                 // Right Ctrl
    key(vk::left_alt, ks::left_alt),                     // Left Alt
    key(vk::right_alt, ks::right_alt),                   // Right Alt
    key(vk::caps_lock, ks::caps_lock),                   // Caps Lock
    key(vk::num_lock, ks::num_lock),                     // Num Lock
    key(vk::scroll_lock, ks::scroll_lock),               // Scroll Lock
    key(vk::left_windows, ks::left_super),               // left Windows key
    key(vk::right_windows, ks::right_super),             // right Windows key
    key(vk::applications, ks::menu),                     // menu key
    key(vk::print_screen, ks::print),                    // Print Screen
    // Punctuation: the unshifted US character.
    key(vk::semicolon, KeySymbol{';'}),       // ; :
    key(vk::equals, KeySymbol{'='}),          // = +
    key(vk::comma, KeySymbol{','}),           // , <
    key(vk::minus, KeySymbol{'-'}),           // - _
    key(vk::period, KeySymbol{'.'}),          // . >
    key(vk::slash, KeySymbol{'/'}),           // / ?
    key(vk::grave, KeySymbol{'`'}),           // ` ~
    key(vk::left_bracket, KeySymbol{'['}),    // [ {
    key(vk::backslash, KeySymbol{'\\'}),      // \ |
    key(vk::right_bracket, KeySymbol{']'}),   // ] }
    key(vk::apostrophe, KeySymbol{'\''}),     // ' "
    key(vk::less_than, KeySymbol{'<'}),       // the extra key of a 102-key keyboard
};

struct SymbolPair {
    KeySymbol plain = ks::none;
    KeySymbol extended = ks::none;
};

using SymbolLookup = std::array<SymbolPair, vk::count>;

// The codes of a row as plain numbers, for counting through them.
constexpr int first_code(const VirtualKeyRow& row) { return static_cast<int>(row.first_key); }
constexpr int last_code(const VirtualKeyRow& row) { return static_cast<int>(row.last_key); }

constexpr bool rows_are_valid()
{
    std::array<bool, vk::count> seen{};
    for (const VirtualKeyRow& row : virtual_key_rows) {
        if (first_code(row) < 0 || last_code(row) >= vk::count || first_code(row) > last_code(row)) return false;
        for (int code = first_code(row); code <= last_code(row); ++code) {
            if (seen[static_cast<std::size_t>(code)]) return false;
            seen[static_cast<std::size_t>(code)] = true;
        }
    }
    return true;
}
static_assert(rows_are_valid(), "each virtual-key code in one row, all within 0-255");

constexpr SymbolLookup build_lookup()
{
    SymbolLookup lookup{};
    for (const VirtualKeyRow& row : virtual_key_rows) {
        for (int code = first_code(row); code <= last_code(row); ++code) {
            const int offset = code - first_code(row);
            lookup[static_cast<std::size_t>(code)] = {row.plain_symbol + offset, row.extended_symbol + offset};
        }
    }
    return lookup;
}

constexpr SymbolLookup symbol_lookup = build_lookup();

constexpr int known_key_count()
{
    int count = 0;
    for (const SymbolPair& pair : symbol_lookup) count += pair.plain != ks::none ? 1 : 0;
    return count;
}
// The codes of a US keyboard's keys, a row lost in an edit shows here.
static_assert(known_key_count() == 112, "26 letters, 10 digits, 7 control keys, 15 function keys, "
                                        "11 navigation, 15 keypad, 12 modifier and lock, 4 system, 12 punctuation");

// The scan code of Right Shift; Left Shift has 0x2A.
constexpr unsigned right_shift_scan_code = 0x36;

}  // namespace

KeyMessageFlags key_message_flags(std::intptr_t lparam)
{
    const auto bits = static_cast<std::uint32_t>(lparam);
    return {(bits >> 16) & 0xFFu, ((bits >> 24) & 1u) != 0};
}

KeySymbol key_symbol_of_virtual_key(VirtualKey virtual_key, bool extended, unsigned scan_code)
{
    const int code = static_cast<int>(virtual_key);
    if (code < 0 || code >= vk::count) return ks::none;
    if (virtual_key == vk::shift && scan_code == right_shift_scan_code) return ks::right_shift;
    const SymbolPair& pair = symbol_lookup[static_cast<std::size_t>(code)];
    return extended ? pair.extended : pair.plain;
}

KeySymbol key_symbol_of_key_message(VirtualKey virtual_key, std::intptr_t lparam)
{
    const KeyMessageFlags flags = key_message_flags(lparam);
    return key_symbol_of_virtual_key(virtual_key, flags.extended, flags.scan_code);
}
