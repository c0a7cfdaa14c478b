// The key codes key_read returns for every key of the US keyboard tables, with
// no modifier, Shift, Ctrl and Alt, typed in the event shapes of both SDL builds.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "keyboard_harness.h"

namespace {

// Builds tables of key strokes with the text each should give, then types every row through a
// model of the SDL keyboard and compares all that can be read back. The functions ending in _cases
// make the rows, mostly through four_columns, and check runs them, once for each SdlBuild. An
// expected text is a character, a nul_and code for a key without one, or empty when nothing may be
// queued.
constexpr KeySymbol S = key_symbol::left_shift;
constexpr KeySymbol C = key_symbol::left_ctrl;
constexpr KeySymbol A = key_symbol::left_alt;

// Separate bits, so that a row can combine them and check can test each with &.
enum Locks { no_locks = 0, caps_on = 1, num_on = 2 };

// One stroke with its modifiers held. There is a single expected text, so a row can ask for one
// key or none, not for two.
struct KeyCase {
    std::string name;
    std::vector<KeySymbol> modifiers;
    KeySymbol symbol;
    Text expected;  // "" for nothing queued
    int locks = no_locks;
};

// Joins two lists. The left one is taken by value, so the caller's list stays as it was and the
// result has to be assigned back.
std::vector<KeyCase> operator+(std::vector<KeyCase> a, const std::vector<KeyCase>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One row of a table: the same key with no modifier, Shift, Ctrl and Alt.
std::vector<KeyCase> four_columns(const std::string& name, KeySymbol symbol, const std::array<Text, 4>& expected,
                                  int locks = no_locks)
{
    // The order of expected is fixed: plain, Shift, Ctrl, Alt. Callers pass their four texts by
    // position, so a swap would test the wrong modifier.
    return {
        {name, {}, symbol, expected[0], locks},
        {"Shift+" + name, {S}, symbol, expected[1], locks},
        {"Ctrl+" + name, {C}, symbol, expected[2], locks},
        {"Alt+" + name, {A}, symbol, expected[3], locks},
    };
}

std::vector<KeyCase> letter_cases()
{
    // The BIOS scan codes of a to z, the Alt codes of the letters.
    constexpr std::array<int, 26> scan = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                          49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    std::vector<KeyCase> cases;
    for (int i = 0; i < 26; ++i) {
        const int letter = 'a' + i;
        const std::string name(1, static_cast<char>(letter));
        const KeySymbol symbol{letter};
        // For 'c', i is 2: plain 99, Shift 99 - 32 = 67 or 'C', Ctrl 2 + 1 = 3, Alt the scan code
        // 46.
        cases = cases + four_columns(name, symbol, {char_text(letter), char_text(letter - 32), char_text(i + 1),
                                                    nul_and(scan[static_cast<std::size_t>(i)])});
    }
    // Caps Lock swaps the case and Shift swaps it back, while Ctrl ignores both. Alt with Shift
    // gives the same as Alt alone. Ctrl+m gives "\r" because m is the 13th letter.
    return cases + std::vector<KeyCase>{
        {"Caps Lock a", {}, KeySymbol{'a'}, "A", caps_on},
        {"Caps Lock Shift+a", {S}, KeySymbol{'a'}, "a", caps_on},
        {"Caps Lock Ctrl+a", {C}, KeySymbol{'a'}, "\x01", caps_on},
        {"Ctrl+Shift+a", {C, S}, KeySymbol{'a'}, "\x01"},
        {"Right Ctrl+m", {key_symbol::right_ctrl}, KeySymbol{'m'}, "\r"},
        {"Right Alt+b", {key_symbol::right_alt}, KeySymbol{'b'}, nul_and(48)},
        {"Alt+Shift+q", {A, S}, KeySymbol{'q'}, nul_and(16)},
        {"Right Shift+z", {key_symbol::right_shift}, KeySymbol{'z'}, "Z"},
    };
}

std::vector<KeyCase> digit_row_cases()
{
    // In keyboard order, with 0 last, because the Alt codes count along the row: '1' gives 120 and
    // '0' gives 129. The next two keys, '-' and '=', go on with 130 and 131 in punctuation_cases.
    const std::string digits = "1234567890";
    const std::string shifted = "!@#$%^&*()";
    std::vector<KeyCase> cases;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int digit = digits[i];
        // Stays empty for the other eight digits: Ctrl with them queues nothing.
        Text ctrl;
        if (digit == '2') ctrl = nul_and(3);
        if (digit == '6') ctrl = "\x1e";
        const std::string name(1, digits[i]);
        cases = cases + four_columns(name, KeySymbol{digit},
                                     {char_text(digit), char_text(shifted[i]), ctrl, nul_and(120 + static_cast<int>(i))});
        // The shifted characters: Ctrl as the digit's, Alt the Alt code of their digit.
        cases.push_back({"Ctrl+Shift+" + name, {C, S}, KeySymbol{digit}, ctrl});
        cases.push_back({"Alt+Shift+" + name, {A, S}, KeySymbol{digit}, nul_and(120 + static_cast<int>(i))});
    }
    return cases;
}

std::vector<KeyCase> punctuation_cases()
{
    struct Row {
        char key;
        char shifted;
        Text ctrl;
        int alt;
    };
    // The Ctrl characters are the low five bits of a character on the key: '[' is 0x5B and gives
    // 0x1B, and the '-' key goes by its '_', 0x5F, and gives 0x1F. An empty text means that Ctrl
    // with the key queues nothing.
    const std::vector<Row> rows = {
        {'-', '_', "\x1f", 130}, {'=', '+', "", 131},    {'[', '{', "\x1b", 26}, {']', '}', "\x1d", 27},
        {'\\', '|', "\x1c", 43}, {';', ':', "", 39},     {'\'', '"', "", 40},    {'`', '~', "", 41},
        {',', '<', "", 51},      {'.', '>', "", 52},     {'/', '?', "", 53},
    };
    std::vector<KeyCase> cases;
    for (const Row& row : rows) {
        const std::string name(1, row.key);
        const KeySymbol symbol{row.key};
        cases = cases + four_columns(name, symbol, {char_text(row.key), char_text(row.shifted), row.ctrl, nul_and(row.alt)});
        cases.push_back({"Ctrl+Shift+" + name, {C, S}, symbol, row.ctrl});
        cases.push_back({"Alt+Shift+" + name, {A, S}, symbol, nul_and(row.alt)});
    }
    return cases;
}

std::vector<KeyCase> control_key_cases()
{
    // Shift matters only for Tab here, and Alt gives a code only for Backspace. Ctrl turns Enter's
    // 13 into 10.
    return four_columns("Space", key_symbol::space, {" ", " ", " ", ""}) +
           four_columns("Enter", key_symbol::enter, {"\r", "\r", "\n", ""}) +
           four_columns("Escape", key_symbol::escape, {"\x1b", "\x1b", "\x1b", ""}) +
           // Both builds report Ctrl+Backspace as 8 and Ctrl+Tab as 9: a reported
           // control character is taken as Ctrl with its letter.
           four_columns("Backspace", key_symbol::backspace, {"\b", "\b", "\b", nul_and(14)}) +
           four_columns("Tab", key_symbol::tab, {"\t", nul_and(15), "\t", ""});
}

std::vector<KeyCase> function_key_cases()
{
    std::vector<KeyCase> cases;
    for (int n = 0; n < 10; ++n) {
        // Each modifier has its own run of ten codes: F1 gives 59, 84, 94 and 104, and F10 gives
        // 68, 93, 103 and 113. Adding n to the symbol relies on F1 to F10 having consecutive
        // symbols.
        cases = cases + four_columns("F" + std::to_string(n + 1), key_symbol::f1 + n,
                                     {nul_and(59 + n), nul_and(84 + n), nul_and(94 + n), nul_and(104 + n)});
    }
    // F11 and F12 fall outside those runs. Their codes alternate, 133 and 134 plain, then 135 and
    // 136 with Shift, so they are written out.
    return cases + four_columns("F11", key_symbol::f11, {nul_and(133), nul_and(135), nul_and(137), nul_and(139)}) +
           four_columns("F12", key_symbol::f12, {nul_and(134), nul_and(136), nul_and(138), nul_and(140)});
}

std::vector<KeyCase> navigation_cases()
{
    struct Row {
        const char* name;
        KeySymbol symbol;
        int plain, ctrl, alt;
    };
    const std::vector<Row> rows = {
        {"Up", key_symbol::up, 72, 141, 152},          {"Down", key_symbol::down, 80, 145, 160},
        {"Left", key_symbol::left, 75, 115, 155},      {"Right", key_symbol::right, 77, 116, 157},
        {"Home", key_symbol::home, 71, 119, 151},      {"End", key_symbol::end, 79, 117, 159},
        {"Page Up", key_symbol::page_up, 73, 132, 153}, {"Page Down", key_symbol::page_down, 81, 118, 161},
        {"Insert", key_symbol::insert, 82, 146, 162},  {"Delete", key_symbol::delete_key, 83, 147, 163},
    };
    std::vector<KeyCase> cases;
    for (const Row& row : rows) {
        // Shift repeats the plain code: these keys have no shifted one, while Ctrl and Alt have
        // codes of their own.
        cases = cases + four_columns(row.name, row.symbol,
                                     {nul_and(row.plain), nul_and(row.plain), nul_and(row.ctrl), nul_and(row.alt)});
    }
    return cases;
}

std::vector<KeyCase> keypad_cases()
{
    struct Row {
        int index;  // 0-9, 10 the period
        int navigation;
        int ctrl;
    };
    const std::vector<Row> rows = {
        {0, 82, 146}, {1, 79, 117}, {2, 80, 145}, {3, 81, 118}, {4, 75, 115}, {5, 76, 143},
        {6, 77, 116}, {7, 71, 119}, {8, 72, 141}, {9, 73, 132}, {10, 83, 147},
    };
    std::vector<KeyCase> cases;
    for (const Row& row : rows) {
        // Relies on the keypad symbols being consecutive from 0 to 9 with the period right after
        // them, at index 10.
        const KeySymbol symbol = key_symbol::keypad_0 + row.index;
        const int character = row.index == 10 ? '.' : '0' + row.index;
        const std::string name = "keypad " + std::string(1, static_cast<char>(character));
        // Alt with a keypad digit queues nothing itself; releasing Alt then
        // types the one-digit character code. The period ends the code.
        const Text alt = row.index == 10 ? "" : char_text(row.index);
        // Shift reverses Num Lock. With the lock on, keypad 7 gives "7" and Shift gives code 71;
        // with it off, the two trade places. Ctrl and Alt give the same either way.
        cases = cases +
                four_columns(name + " (Num Lock on)", symbol,
                             {char_text(character), nul_and(row.navigation), nul_and(row.ctrl), alt}, num_on) +
                four_columns(name + " (Num Lock off)", symbol,
                             {nul_and(row.navigation), char_text(character), nul_and(row.ctrl), alt});
    }
    struct Operator {
        const char* name;
        KeySymbol symbol;
        Text plain;
        int ctrl_code;
        int alt;
    };
    const std::vector<Operator> operators = {
        {"keypad /", key_symbol::keypad_divide, "/", 149, 164},
        {"keypad *", key_symbol::keypad_multiply, "*", 150, 55},
        {"keypad -", key_symbol::keypad_minus, "-", 142, 74},
        {"keypad +", key_symbol::keypad_plus, "+", 144, 78},
    };
    for (const Operator& op : operators) {
        // The operators ignore Num Lock, so both states expect the same four texts.
        for (int locks : {no_locks, num_on}) {
            cases = cases + four_columns(op.name, op.symbol, {op.plain, op.plain, nul_and(op.ctrl_code), nul_and(op.alt)}, locks);
        }
    }
    // Differs from the main Enter only with Alt, which gives code 166 here and nothing there.
    return cases + four_columns("keypad Enter", key_symbol::keypad_enter, {"\r", "\r", "\n", nul_and(166)});
}

class KeyCodeTable : public ::testing::TestWithParam<SdlBuild> {
protected:
    void check(const std::vector<KeyCase>& cases)
    {
        for (const KeyCase& c : cases) {
            // Harness and model are new for each row, so no unread key, held modifier or lock
            // state carries over into the next one.
            KeyboardHarness harness;
            SdlKeyboardModel model(GetParam());
            // The locks are set before stroke is called, so that the events it makes are those of
            // a keyboard in that state.
            model.caps_lock = (c.locks & caps_on) != 0;
            model.num_lock = (c.locks & num_on) != 0;
            harness.pass(model, model.stroke(c.modifiers, c.symbol));
            // No key is an empty list, not a list with one empty text. Comparing whole lists also
            // catches a second key queued by the same stroke.
            const std::vector<Text> expected = c.expected.empty() ? std::vector<Text>{} : std::vector<Text>{c.expected};
            const std::vector<Text> got = harness.read_all();
            EXPECT_EQ(got, expected) << c.name << ": expected " << describe_keys(expected) << ", got "
                                     << describe_keys(got);
        }
    }
};

TEST_P(KeyCodeTable, Letters) { check(letter_cases()); }
TEST_P(KeyCodeTable, DigitRowAndItsShiftedCharacters) { check(digit_row_cases()); }
TEST_P(KeyCodeTable, Punctuation) { check(punctuation_cases()); }
TEST_P(KeyCodeTable, SpaceEnterEscapeBackspaceTab) { check(control_key_cases()); }
TEST_P(KeyCodeTable, FunctionKeys) { check(function_key_cases()); }
TEST_P(KeyCodeTable, NavigationKeys) { check(navigation_cases()); }
TEST_P(KeyCodeTable, KeypadWithNumLockOnAndOff) { check(keypad_cases()); }

// Runs every TEST_P above once for each build. GoogleTest puts the returned name into the test's
// name, so it must differ between the builds and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothSdlBuilds, KeyCodeTable, ::testing::Values(SdlBuild::classic, SdlBuild::compat),
                         [](const auto& info) { return sdl_build_name(info.param); });

}  // namespace
