// The key symbols of Windows key messages, checked against the SDL 1.2
// numbers the Linux build receives for the same keys (written out here as
// plain numbers), and the keys the Windows window takes for itself.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "keyboard_harness.h"
#include "keyboard/windows_hooked_keys.h"
#include "keyboard/windows_key_symbols.h"

namespace {

// Feeds tables of Windows key codes through the key translation and compares the results with
// fixed numbers. One table of keys serves two tests: the first looks each row up as written, the
// second inverts the row's extended flag and expects the same symbol unless the flag is what tells
// two keys apart. Further tests take the scan code and flag out of a message's lparam, and send
// symbols and the hook's key numbers through a keyboard layer to see which texts can be read back.
struct VirtualKeyCase {
    std::string name;
    int virtual_key;
    bool extended;
    unsigned scan_code;  // a US keyboard's, where it matters
    int symbol;
};

// Lets a failed check that streams a whole row print the key's name.
std::ostream& operator<<(std::ostream& out, const VirtualKeyCase& c) { return out << c.name; }

// A code that stands for two keys has a row for each: 0x24 is 278 with the extended flag and 263
// without. A new row whose symbol depends on the flag also needs its code in split_by_flag below,
// or the test that inverts the flag fails on it.
const std::vector<VirtualKeyCase> symbol_cases = {
    // Letters and digits.
    {"A", 0x41, false, 0x1E, 97},
    {"M", 0x4D, false, 0x32, 109},
    {"Z", 0x5A, false, 0x2C, 122},
    {"0", 0x30, false, 0x0B, 48},
    {"5", 0x35, false, 0x06, 53},
    {"9", 0x39, false, 0x0A, 57},
    // Control keys.
    {"Space", 0x20, false, 0x39, 32},
    {"Enter", 0x0D, false, 0x1C, 13},
    {"keypad Enter", 0x0D, true, 0x1C, 271},
    {"Backspace", 0x08, false, 0x0E, 8},
    {"Tab", 0x09, false, 0x0F, 9},
    {"Escape", 0x1B, false, 0x01, 27},
    {"Pause", 0x13, false, 0x45, 19},
    {"Ctrl+Break", 0x03, true, 0x46, 318},
    // Function keys.
    {"F1", 0x70, false, 0x3B, 282},
    {"F2", 0x71, false, 0x3C, 283},
    {"F10", 0x79, false, 0x44, 291},
    {"F11", 0x7A, false, 0x57, 292},
    {"F12", 0x7B, false, 0x58, 293},
    {"F15", 0x7E, false, 0x66, 296},
    // The navigation block.
    {"Home", 0x24, true, 0x47, 278},
    {"Up", 0x26, true, 0x48, 273},
    {"Page Up", 0x21, true, 0x49, 280},
    {"Left", 0x25, true, 0x4B, 276},
    {"Right", 0x27, true, 0x4D, 275},
    {"End", 0x23, true, 0x4F, 279},
    {"Down", 0x28, true, 0x50, 274},
    {"Page Down", 0x22, true, 0x51, 281},
    {"Insert", 0x2D, true, 0x52, 277},
    {"Delete", 0x2E, true, 0x53, 127},
    // The keypad with Num Lock off (or Shift cancelling it): the same codes
    // without the extended flag.
    {"keypad 7 as Home", 0x24, false, 0x47, 263},
    {"keypad 8 as Up", 0x26, false, 0x48, 264},
    {"keypad 9 as Page Up", 0x21, false, 0x49, 265},
    {"keypad 4 as Left", 0x25, false, 0x4B, 260},
    {"keypad 5 as Clear", 0x0C, false, 0x4C, 261},
    {"keypad 6 as Right", 0x27, false, 0x4D, 262},
    {"keypad 1 as End", 0x23, false, 0x4F, 257},
    {"keypad 2 as Down", 0x28, false, 0x50, 258},
    {"keypad 3 as Page Down", 0x22, false, 0x51, 259},
    {"keypad 0 as Insert", 0x2D, false, 0x52, 256},
    {"keypad period as Delete", 0x2E, false, 0x53, 266},
    // The keypad with Num Lock on.
    {"keypad 0", 0x60, false, 0x52, 256},
    {"keypad 3", 0x63, false, 0x51, 259},
    {"keypad 5", 0x65, false, 0x4C, 261},
    {"keypad 9", 0x69, false, 0x49, 265},
    {"keypad period", 0x6E, false, 0x53, 266},
    {"keypad slash", 0x6F, true, 0x35, 267},
    {"keypad asterisk", 0x6A, false, 0x37, 268},
    {"keypad minus", 0x6D, false, 0x4A, 269},
    {"keypad plus", 0x6B, false, 0x4E, 270},
    // Modifiers as the window's messages name them, and each on its side.
    {"Shift, left", 0x10, false, 0x2A, 304},
    {"Shift, right", 0x10, false, 0x36, 303},
    {"Shift, no scan code", 0x10, false, 0x00, 304},
    {"Ctrl", 0x11, false, 0x1D, 306},
    {"Ctrl, extended", 0x11, true, 0x1D, 305},
    {"Alt", 0x12, false, 0x38, 308},
    {"Alt, extended", 0x12, true, 0x38, 307},
    {"Left Shift", 0xA0, false, 0x2A, 304},
    {"Right Shift", 0xA1, false, 0x36, 303},
    {"Left Ctrl", 0xA2, false, 0x1D, 306},
    {"Right Ctrl", 0xA3, true, 0x1D, 305},
    {"Left Alt", 0xA4, false, 0x38, 308},
    {"Right Alt", 0xA5, true, 0x38, 307},
    // Locks and system keys.
    {"Caps Lock", 0x14, false, 0x3A, 301},
    {"Num Lock", 0x90, true, 0x45, 300},
    {"Scroll Lock", 0x91, false, 0x46, 302},
    {"left Windows key", 0x5B, true, 0x5B, 311},
    {"right Windows key", 0x5C, true, 0x5C, 312},
    {"menu key", 0x5D, true, 0x5D, 319},
    {"Print Screen", 0x2C, true, 0x37, 316},
    // Punctuation by its unshifted US character.
    {"semicolon", 0xBA, false, 0x27, ';'},
    {"equals", 0xBB, false, 0x0D, '='},
    {"comma", 0xBC, false, 0x33, ','},
    {"minus", 0xBD, false, 0x0C, '-'},
    {"period", 0xBE, false, 0x34, '.'},
    {"slash", 0xBF, false, 0x35, '/'},
    {"grave accent", 0xC0, false, 0x29, '`'},
    {"left bracket", 0xDB, false, 0x1A, '['},
    {"backslash", 0xDC, false, 0x2B, '\\'},
    {"right bracket", 0xDD, false, 0x1B, ']'},
    {"apostrophe", 0xDE, false, 0x28, '\''},
    {"less-than (102nd key)", 0xE2, false, 0x56, '<'},
};

TEST(VirtualKeySymbols, EachKeyGivesTheLinuxBuildsSymbol)
{
    for (const VirtualKeyCase& c : symbol_cases) {
        // The scan code goes in too because the flag does not separate the two Shift keys: code
        // 0x10 gives 303 with scan code 0x36, but 304 with 0x2A or with 0.
        const KeySymbol symbol = key_symbol_of_virtual_key(VirtualKey{c.virtual_key}, c.extended, c.scan_code);
        EXPECT_EQ(symbol, KeySymbol{c.symbol}) << c;
    }
}

TEST(VirtualKeySymbols, TheExtendedFlagChangesOnlyTheKeysItSplits)
{
    // Keys that Windows reports with or without the flag depending on the
    // keyboard give the same symbol either way.
    for (const VirtualKeyCase& c : symbol_cases) {
        // The codes where the flag picks the key: Enter (13 or 271), 0x21 to 0x28 for paging,
        // Home, End and the arrows, Insert, Delete, Ctrl (306 or 305) and Alt (308 or 307). Clear,
        // 0x0C, stays out, so it must give 261 with the flag as well.
        const bool split_by_flag = c.virtual_key == 0x0D || (c.virtual_key >= 0x21 && c.virtual_key <= 0x28) ||
                                   c.virtual_key == 0x2D || c.virtual_key == 0x2E || c.virtual_key == 0x11 ||
                                   c.virtual_key == 0x12;
        if (split_by_flag) continue;
        // Num Lock is listed with the flag and must still give 300 without it; code 0xA3 names the
        // right Ctrl by itself and stays 305.
        const KeySymbol symbol = key_symbol_of_virtual_key(VirtualKey{c.virtual_key}, !c.extended, c.scan_code);
        EXPECT_EQ(symbol, KeySymbol{c.symbol}) << c;
    }
}

TEST(VirtualKeySymbols, KeysWithoutASymbolGiveNone)
{
    // The values that do not fit in a byte catch a lookup that keeps just the low eight bits:
    // 0x141 would then pass for 0x41 and give 97 instead of 0.
    const std::vector<int> unknown = {
        -1,    0x00, 0x01 /* left mouse button */, 0x07, 0x0A, 0x15 /* IME kana */, 0x5F /* sleep */,
        0x6C /* keypad separator */, 0x7F /* F16 */, 0x87 /* F24 */, 0xA6 /* browser back */,
        0xAD,  0xAE, 0xAF, 0xB0, 0xB3 /* volume and media keys: the hook's */, 0xC1, 0xE5 /* IME processing */,
        0xE7 /* packet */, 0xFE, 0xFF, 0x100, 0x141 /* 'A' + 256 */,
    };
    for (int virtual_key : unknown) {
        for (bool extended : {false, true}) {
            EXPECT_EQ(key_symbol_of_virtual_key(VirtualKey{virtual_key}, extended, 0), KeySymbol{0})
                << "virtual key " << virtual_key << (extended ? " extended" : "");
        }
    }
}

TEST(VirtualKeySymbols, KeyMessagesCarryScanCodeAndExtendedFlag)
{
    struct MessageCase {
        std::string name;
        int virtual_key;
        // Bits 16 to 23 hold the scan code and bit 24 the extended flag, above a repeat count in
        // the low word. 0x411C0001 thus reads as scan code 0x1C with the flag set, and its bit 30
        // must not disturb either.
        std::intptr_t lparam;
        unsigned scan_code;
        bool extended;
        int symbol;
    };
    // Key-up messages set bits 30 and 31, which a 64-bit LPARAM may carry
    // sign-extended.
    const std::vector<MessageCase> cases = {
        {"Right Shift down", 0x10, 0x00360001, 0x36, false, 303},
        {"Left Shift down", 0x10, 0x002A0001, 0x2A, false, 304},
        {"Up up", 0x26, static_cast<std::intptr_t>(static_cast<std::int32_t>(0xC1480001u)), 0x48, true, 273},
        {"keypad 8 down, Num Lock off", 0x26, 0x00480001, 0x48, false, 264},
        {"keypad Enter down, repeated", 0x0D, 0x411C0001, 0x1C, true, 271},
        {"Right Alt down", 0x12, 0x21380001, 0x38, true, 307},
    };
    for (const MessageCase& c : cases) {
        // The decoded parts are checked apart from the symbol, so a failure shows whether the bits
        // or the lookup went wrong. The key-up row is negative; in a 64-bit lparam its upper half
        // is all ones, and it must still decode to 0x48 and extended.
        const KeyMessageFlags flags = key_message_flags(c.lparam);
        EXPECT_EQ(flags.scan_code, c.scan_code) << c.name;
        EXPECT_EQ(flags.extended, c.extended) << c.name;
        EXPECT_EQ(key_symbol_of_key_message(VirtualKey{c.virtual_key}, c.lparam), KeySymbol{c.symbol}) << c.name;
    }
}

// With Num Lock off, the keypad and the navigation block type the same key
// codes, though they reach the keyboard layer as different symbols.
TEST(VirtualKeySymbols, KeypadAndNavigationBlockTypeTheSameCodes)
{
    struct NavigationCase {
        int virtual_key;
        // The number expected after the NUL in the text read back. In each row it equals the key's
        // scan code in symbol_cases, as 0x47 is 71 for Home.
        int bios_code;
    };
    const std::vector<NavigationCase> cases = {
        {0x24, 71}, {0x26, 72}, {0x21, 73}, {0x25, 75}, {0x0C, 76}, {0x27, 77},
        {0x23, 79}, {0x28, 80}, {0x22, 81}, {0x2D, 82}, {0x2E, 83},
    };
    for (const NavigationCase& c : cases) {
        for (bool extended : {false, true}) {
            // A new harness for each press keeps read_all from seeing anything left by the run
            // before.
            KeyboardHarness harness;
            // Code 0x24 becomes 278 with the flag and 263 without, and both must read back as NUL
            // and 71. Scan code 0 will do, since none of these keys is Shift.
            const KeySymbol symbol = key_symbol_of_virtual_key(VirtualKey{c.virtual_key}, extended, 0);
            keyboard_handle_event(harness.layer, KeyEvent{true, symbol, 0, 0});
            // The release must add nothing: one text is expected for the pair of events.
            keyboard_handle_event(harness.layer, KeyEvent{false, symbol, 0, 0});
            const std::vector<Text> keys = harness.read_all();
            const std::vector<Text> expected = {nul_and(c.bios_code)};
            EXPECT_EQ(keys, expected) << "virtual key " << c.virtual_key << (extended ? " extended" : "") << ": "
                                      << describe_keys(keys);
        }
    }
}

TEST(VirtualKeyHook, MediaKeysBecomeKeyNumbersAndVolumeKeysAreSwallowed)
{
    struct HookCase {
        std::string name;
        int virtual_key;
        HookedKeyAction action;
        // Must be 0 unless the action is key_number; the test checks this for swallowed and passed
        // keys too.
        std::uint32_t key_number;
    };
    // 0xB4 lies just past the last media key, so a range that runs one too far shows up here. A
    // key passed on need not have a symbol: 0x13 gives 19, 0xA6 gives none.
    const std::vector<HookCase> cases = {
        {"next track", 0xB0, HookedKeyAction::key_number, 0x1900},
        {"previous track", 0xB1, HookedKeyAction::key_number, 0x1000},
        {"stop", 0xB2, HookedKeyAction::key_number, 0x2400},
        {"play/pause", 0xB3, HookedKeyAction::key_number, 0x2200},
        {"mute", 0xAD, HookedKeyAction::swallow, 0},
        {"volume down", 0xAE, HookedKeyAction::swallow, 0},
        {"volume up", 0xAF, HookedKeyAction::swallow, 0},
        {"Pause", 0x13, HookedKeyAction::pass_on, 0},
        {"Ctrl+Break", 0x03, HookedKeyAction::pass_on, 0},
        {"A", 0x41, HookedKeyAction::pass_on, 0},
        {"browser back", 0xA6, HookedKeyAction::pass_on, 0},
        {"launch mail", 0xB4, HookedKeyAction::pass_on, 0},
    };
    for (const HookCase& c : cases) {
        const HookedVirtualKey hooked = hooked_virtual_key(VirtualKey{c.virtual_key});
        EXPECT_EQ(hooked.action, c.action) << c.name;
        EXPECT_EQ(hooked.key_number, c.key_number) << c.name;
    }
}

TEST(VirtualKeyHook, MediaKeyNumbersQueueTheirExtendedCodes)
{
    for (int virtual_key : {0xB0, 0xB1, 0xB2, 0xB3}) {
        KeyboardHarness harness;
        // This number goes to the layer as it is, without a symbol lookup, which gives none for
        // 0xB0 and 0xB3.
        const std::uint32_t number = hooked_virtual_key(VirtualKey{virtual_key}).key_number;
        key_down(harness.layer, number);
        key_up(harness.layer, number);
        // The low byte is zero in these four numbers, so the division loses nothing: 0x1900 / 256
        // is 25, and next track must read back as NUL and 25.
        const std::vector<Text> expected = {nul_and(static_cast<int>(number / 256))};
        EXPECT_EQ(harness.read_all(), expected) << "virtual key " << virtual_key;
    }
}

}  // namespace
