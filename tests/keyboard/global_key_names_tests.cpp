// The key names a player may give the global keys: each name's X keysym, scan
// code and virtual key against reference values, one key per name, and names
// found in any case.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "keyboard/global_key_names.h"

namespace {

// Looks keys up by name and compares what comes back with tables written out here. One table pins
// every code of a sample of keys, a second the scan codes of the letters and navigation keys, and
// a walk over named_keys() looks for repeats in the whole list. find_named_key returns a pointer
// into key data, null for an unknown name, so the tests can check both the codes and whether two
// spellings lead to the same entry.
struct Reference {
    const char* name;
    std::uint32_t keysym;  // X11/keysymdef.h
    std::uint8_t scan_code;
    bool extended;
    std::uint8_t virtual_key;
};

// Keypad 3 and Page Down share scan code 0x51, told apart by E0 alone; the
// keypad's decimal point and Delete share 0x53.
const Reference references[] = {
    {"kp3", 0xFFB3, 0x51, false, 0x63},      {"pagedown", 0xFF56, 0x51, true, 0x22},
    {"kpperiod", 0xFFAE, 0x53, false, 0x6E}, {"delete", 0xFFFF, 0x53, true, 0x2E},
    {"kp4", 0xFFB4, 0x4B, false, 0x64},      {"left", 0xFF51, 0x4B, true, 0x25},
    {"up", 0xFF52, 0x48, true, 0x26},        {"down", 0xFF54, 0x50, true, 0x28},
    {"right", 0xFF53, 0x4D, true, 0x27},     {"kpenter", 0xFF8D, 0x1C, true, 0x0D},
    {"enter", 0xFF0D, 0x1C, false, 0x0D},    {"f9", 0xFFC6, 0x43, false, 0x78},
    {"f10", 0xFFC7, 0x44, false, 0x79},      {"f11", 0xFFC8, 0x57, false, 0x7A},
    {"f24", 0xFFD5, 0x76, false, 0x87},      {"a", 0x61, 0x1E, false, 0x41},
    {"z", 0x7A, 0x2C, false, 0x5A},          {"0", 0x30, 0x0B, false, 0x30},
    {"1", 0x31, 0x02, false, 0x31},          {"space", 0x20, 0x39, false, 0x20},
    {"scrolllock", 0xFF14, 0x46, false, 0x91}, {"pause", 0xFF13, 0x00, false, 0x13},
    {"kpdivide", 0xFFAF, 0x35, true, 0x6F},  {"slash", 0x2F, 0x35, false, 0xBF},
    {"backquote", 0x60, 0x29, false, 0xC0},  {"quote", 0x27, 0x28, false, 0xDE},
};

TEST(GlobalKeyNames, KeysMatchTheirReferenceValues)
{
    for (const Reference& r : references) {
        SCOPED_TRACE(r.name);
        const PhysicalKey* key = find_named_key(r.name);
        // An assertion that ends the test, because the lines below read through the pointer.
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->x_keysym, r.keysym);
        EXPECT_EQ(key->scan_code, r.scan_code);
        // Needed beside the scan code: enter and kpenter share scan code 0x1C and virtual key
        // 0x0D, and only the keysym and this flag separate them.
        EXPECT_EQ(key->extended, r.extended);
        // For a letter this is the upper-case code while the keysym is the lower-case one: "a" has
        // 0x41 here and 0x61 there.
        EXPECT_EQ(key->virtual_key, r.virtual_key);
    }
}

TEST(GlobalKeyNames, LettersAndNavigationKeysHaveTheirBiosScanCodes)
{
    // The scan codes the BIOS reports with Alt+letter, and for the
    // navigation keys without a modifier.
    const std::map<std::string, int> bios{
        {"a", 30}, {"b", 48}, {"c", 46}, {"d", 32}, {"e", 18}, {"f", 33}, {"g", 34}, {"h", 35}, {"i", 23},
        {"j", 36}, {"k", 37}, {"l", 38}, {"m", 50}, {"n", 49}, {"o", 24}, {"p", 25}, {"q", 16}, {"r", 19},
        {"s", 31}, {"t", 20}, {"u", 22}, {"v", 47}, {"w", 17}, {"x", 45}, {"y", 21}, {"z", 44},
        {"home", 71}, {"up", 72}, {"pageup", 73}, {"left", 75}, {"right", 77}, {"end", 79}, {"down", 80},
        {"pagedown", 81}, {"insert", 82}, {"delete", 83}, {"f1", 59}, {"f5", 63}, {"f10", 68},
    };
    // Only the scan code is compared, in decimal: 30 for "a" is the 0x1E of the table above. 83
    // would fit kpperiod as well as delete; the extended flag that separates them is checked in
    // the test above.
    for (const auto& [name, scan_code] : bios) EXPECT_EQ(find_named_key(name)->scan_code, scan_code) << name;
}

TEST(GlobalKeyNames, EachNameIsAKeyOfItsOwnButTheKeypadPointsTwoNames)
{
    std::set<std::string_view> names;
    // What makes a key its own here is keysym, scan code and extended flag together. By scan code
    // alone kp4 and left, both 0x4B, would count as one key.
    std::map<std::tuple<std::uint32_t, int, bool>, std::string_view> keys;
    for (const NamedKey& row : named_keys()) {
        EXPECT_TRUE(names.insert(row.name).second) << "twice: " << row.name;
        // The stored names must be lower case. The cast is needed because std::isupper is
        // undefined for a negative char.
        for (const char c : row.name) EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c))) << row.name;
        // try_emplace leaves an existing entry alone, so on a repeat it->second is the name of the
        // earlier row. That makes the order matter: kpperiod has to stand before kpdecimal in the
        // list.
        const auto [it, added] = keys.try_emplace({row.key.x_keysym, row.key.scan_code, row.key.extended}, row.name);
        if (!added) {
            EXPECT_EQ(it->second, "kpperiod") << row.name << " is the same key as " << it->second;
            EXPECT_EQ(row.name, "kpdecimal");
        }
    }
    // Requires exactly one repeat. Without this line the loop would also pass if kpdecimal were
    // missing.
    EXPECT_EQ(keys.size() + 1, named_keys().size());
}

TEST(GlobalKeyNames, NamesAreFoundInAnyCaseAndOnlyWhole)
{
    const std::pair<const char*, const char*> same[] = {
        {"KP3", "kp3"}, {"Kp3", "kp3"}, {"F9", "f9"}, {"PageDown", "pagedown"}, {"A", "a"}, {"SPACE", "space"}};
    for (const auto& [given, name] : same) {
        ASSERT_NE(find_named_key(given), nullptr) << given;
        // Compares addresses, so both spellings must reach the same entry, not just equal codes.
        EXPECT_EQ(find_named_key(given), find_named_key(name)) << given;
    }
    // Near misses: "kp" is the start of real names and "up " has a trailing space, so neither
    // prefixes nor untrimmed names may match.
    for (const char* unknown : {"", "f25", "kp10", "kp", "page down", "up ", "numlock", "é"}) {
        EXPECT_EQ(find_named_key(unknown), nullptr) << unknown;
    }
}

}  // namespace
