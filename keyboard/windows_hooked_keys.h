#pragma once
// The keys the Windows window takes for itself before the key symbols: the
// media keys become extended key numbers of their own, and the volume keys
// are kept from the program altogether (the system still changes the volume).

#include <cstdint>

#include "keyboard/windows_virtual_keys.h"

enum class HookedKeyAction {
    pass_on,     // an ordinary key: on to its key symbol
    key_number,  // key_down / key_up of the given key number
    swallow,     // nothing reaches the keyboard layer
};

struct HookedVirtualKey {
    HookedKeyAction action = HookedKeyAction::pass_on;
    std::uint32_t key_number = 0;  // for HookedKeyAction::key_number
};

HookedVirtualKey hooked_virtual_key(VirtualKey virtual_key);
