#pragma once
// The keys a player may choose for the card's global keys, by name, and what
// each one is on every system: its X keysym (Linux finds its keycode) and its
// scan code (Windows' raw input reports it). Global keys are physical keys:
// keypad 3 is keypad 3 whatever Num Lock or Shift make of it, and never the
// Page Down of the navigation block, whose scan code carries the E0 prefix.

#include <cstdint>
#include <span>
#include <string_view>

struct PhysicalKey {
    std::uint32_t x_keysym = 0;
    // Set 1 make code; `extended` for the E0-prefixed keys.
    std::uint8_t scan_code = 0;
    bool extended = false;
    // The key's Windows virtual-key code (for keypad keys the one with Num
    // Lock on). Raw input names Pause only by it: its scan code comes as an
    // E1 sequence.
    std::uint8_t virtual_key = 0;

    friend bool operator==(const PhysicalKey&, const PhysicalKey&) = default;
};

struct NamedKey {
    std::string_view name;  // lower case; names are matched ignoring case
    PhysicalKey key;
};

// Every key a global key may be, in the order --help lists them.
std::span<const NamedKey> named_keys();

// The key called `name` in any case, or null.
const PhysicalKey* find_named_key(std::string_view name);
