#include "keyboard/global_key_names.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// Rows of the table: the X keysyms are those of X11/keysymdef.h, the scan
// codes those of a PC keyboard in set 1 (E0: the extended keys), the
// virtual keys those of keyboard/windows_virtual_keys.h.
constexpr PhysicalKey key(std::uint32_t keysym, std::uint8_t scan_code, std::uint8_t virtual_key)
{
    return {keysym, scan_code, false, virtual_key};
}
constexpr PhysicalKey e0_key(std::uint32_t keysym, std::uint8_t scan_code, std::uint8_t virtual_key)
{
    return {keysym, scan_code, true, virtual_key};
}
// A letter's keysym is its lower-case character, its virtual key the upper case.
constexpr PhysicalKey letter(char lower, std::uint8_t scan_code)
{
    return key(static_cast<std::uint8_t>(lower), scan_code, static_cast<std::uint8_t>(lower - 'a' + 'A'));
}
// A digit's keysym and virtual key are both its character.
constexpr PhysicalKey digit(char character, std::uint8_t scan_code)
{
    return key(static_cast<std::uint8_t>(character), scan_code, static_cast<std::uint8_t>(character));
}
// XK_F1 is 0xFFBE and the F keys follow it; VK_F1 is 0x70.
constexpr PhysicalKey function_key(int number, std::uint8_t scan_code)
{
    return key(0xFFBDu + static_cast<std::uint32_t>(number), scan_code, static_cast<std::uint8_t>(0x6F + number));
}

constexpr std::array<NamedKey, 105> table{{
    // Letters.
    {"a", letter('a', 0x1E)}, {"b", letter('b', 0x30)}, {"c", letter('c', 0x2E)}, {"d", letter('d', 0x20)},
    {"e", letter('e', 0x12)}, {"f", letter('f', 0x21)}, {"g", letter('g', 0x22)}, {"h", letter('h', 0x23)},
    {"i", letter('i', 0x17)}, {"j", letter('j', 0x24)}, {"k", letter('k', 0x25)}, {"l", letter('l', 0x26)},
    {"m", letter('m', 0x32)}, {"n", letter('n', 0x31)}, {"o", letter('o', 0x18)}, {"p", letter('p', 0x19)},
    {"q", letter('q', 0x10)}, {"r", letter('r', 0x13)}, {"s", letter('s', 0x1F)}, {"t", letter('t', 0x14)},
    {"u", letter('u', 0x16)}, {"v", letter('v', 0x2F)}, {"w", letter('w', 0x11)}, {"x", letter('x', 0x2D)},
    {"y", letter('y', 0x15)}, {"z", letter('z', 0x2C)},
    // The digit row.
    {"0", digit('0', 0x0B)}, {"1", digit('1', 0x02)}, {"2", digit('2', 0x03)}, {"3", digit('3', 0x04)},
    {"4", digit('4', 0x05)}, {"5", digit('5', 0x06)}, {"6", digit('6', 0x07)}, {"7", digit('7', 0x08)},
    {"8", digit('8', 0x09)}, {"9", digit('9', 0x0A)},
    // Function keys; F11 and F12 came later than F10, F13 to F24 later still.
    {"f1", function_key(1, 0x3B)}, {"f2", function_key(2, 0x3C)}, {"f3", function_key(3, 0x3D)},
    {"f4", function_key(4, 0x3E)}, {"f5", function_key(5, 0x3F)}, {"f6", function_key(6, 0x40)},
    {"f7", function_key(7, 0x41)}, {"f8", function_key(8, 0x42)}, {"f9", function_key(9, 0x43)},
    {"f10", function_key(10, 0x44)}, {"f11", function_key(11, 0x57)}, {"f12", function_key(12, 0x58)},
    {"f13", function_key(13, 0x64)}, {"f14", function_key(14, 0x65)}, {"f15", function_key(15, 0x66)},
    {"f16", function_key(16, 0x67)}, {"f17", function_key(17, 0x68)}, {"f18", function_key(18, 0x69)},
    {"f19", function_key(19, 0x6A)}, {"f20", function_key(20, 0x6B)}, {"f21", function_key(21, 0x6C)},
    {"f22", function_key(22, 0x6D)}, {"f23", function_key(23, 0x6E)}, {"f24", function_key(24, 0x76)},
    // The keypad, named by what it types with Num Lock on.
    {"kp0", key(0xFFB0, 0x52, 0x60)},           // XK_KP_0
    {"kp1", key(0xFFB1, 0x4F, 0x61)},
    {"kp2", key(0xFFB2, 0x50, 0x62)},
    {"kp3", key(0xFFB3, 0x51, 0x63)},
    {"kp4", key(0xFFB4, 0x4B, 0x64)},
    {"kp5", key(0xFFB5, 0x4C, 0x65)},
    {"kp6", key(0xFFB6, 0x4D, 0x66)},
    {"kp7", key(0xFFB7, 0x47, 0x67)},
    {"kp8", key(0xFFB8, 0x48, 0x68)},
    {"kp9", key(0xFFB9, 0x49, 0x69)},
    {"kpperiod", key(0xFFAE, 0x53, 0x6E)},      // XK_KP_Decimal
    {"kpdecimal", key(0xFFAE, 0x53, 0x6E)},     // the same key by its other name
    {"kpplus", key(0xFFAB, 0x4E, 0x6B)},        // XK_KP_Add
    {"kpminus", key(0xFFAD, 0x4A, 0x6D)},       // XK_KP_Subtract
    {"kpmultiply", key(0xFFAA, 0x37, 0x6A)},    // XK_KP_Multiply
    {"kpdivide", e0_key(0xFFAF, 0x35, 0x6F)},   // XK_KP_Divide
    {"kpenter", e0_key(0xFF8D, 0x1C, 0x0D)},    // XK_KP_Enter
    // The arrows and the navigation block: E0, unlike their keypad twins.
    {"up", e0_key(0xFF52, 0x48, 0x26)},
    {"down", e0_key(0xFF54, 0x50, 0x28)},
    {"left", e0_key(0xFF51, 0x4B, 0x25)},
    {"right", e0_key(0xFF53, 0x4D, 0x27)},
    {"insert", e0_key(0xFF63, 0x52, 0x2D)},
    {"delete", e0_key(0xFFFF, 0x53, 0x2E)},
    {"home", e0_key(0xFF50, 0x47, 0x24)},
    {"end", e0_key(0xFF57, 0x4F, 0x23)},
    {"pageup", e0_key(0xFF55, 0x49, 0x21)},     // XK_Prior
    {"pagedown", e0_key(0xFF56, 0x51, 0x22)},   // XK_Next
    // Pause sends no scan code of its own (E1 1D 45): Windows names it by VK_PAUSE.
    {"pause", key(0xFF13, 0x00, 0x13)},
    {"scrolllock", key(0xFF14, 0x46, 0x91)},
    // Editing keys.
    {"space", key(0x0020, 0x39, 0x20)},
    {"tab", key(0xFF09, 0x0F, 0x09)},
    {"backspace", key(0xFF08, 0x0E, 0x08)},
    {"enter", key(0xFF0D, 0x1C, 0x0D)},         // XK_Return, the main Enter
    {"escape", key(0xFF1B, 0x01, 0x1B)},
    // Punctuation of a US keyboard, by the key's unshifted character.
    {"minus", key(0x002D, 0x0C, 0xBD)},
    {"equals", key(0x003D, 0x0D, 0xBB)},
    {"leftbracket", key(0x005B, 0x1A, 0xDB)},
    {"rightbracket", key(0x005D, 0x1B, 0xDD)},
    {"backslash", key(0x005C, 0x2B, 0xDC)},
    {"semicolon", key(0x003B, 0x27, 0xBA)},
    {"quote", key(0x0027, 0x28, 0xDE)},         // XK_apostrophe
    {"backquote", key(0x0060, 0x29, 0xC0)},     // XK_grave
    {"comma", key(0x002C, 0x33, 0xBC)},
    {"period", key(0x002E, 0x34, 0xBE)},
    {"slash", key(0x002F, 0x35, 0xBF)},
}};
// Letters, digits, F keys, keypad, arrows and navigation, Pause and Scroll
// Lock, editing keys, punctuation.
static_assert(table.size() == 26 + 10 + 24 + 17 + 10 + 2 + 5 + 11);

bool same_ignoring_case(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::span<const NamedKey> named_keys()
{
    return table;
}

const PhysicalKey* find_named_key(std::string_view name)
{
    const auto found = std::ranges::find_if(table, [name](const NamedKey& row) { return same_ignoring_case(row.name, name); });
    return found == table.end() ? nullptr : &found->key;
}
