/*
 * Brings the Caps Lock and Num Lock entries of the held list in line with the reported lock
 * states, and fills the list at start-up. The start-up path uses key_hold, which only adds
 * entries; the later syncs turn a lock on through key_down, so that Ctrl+Num Lock can suspend the
 * program.
 */
#include "keyboard/key_symbols.h"
#include "keyboard/keyboard_layer.h"
#include "keyboard/windows_virtual_keys.h"

namespace {

// A Windows key state has its top bit set while the key is down and its lowest bit set while it is
// toggled on; -127 (0xFF81) has both.
constexpr std::int16_t key_down_bit = static_cast<std::int16_t>(0x8000);
constexpr std::int16_t toggled_bit = 0x0001;

struct StartupKey {
    VirtualKey virtual_key;
    std::int16_t state_bits;  // which bits of the key state count as "on"
    std::uint32_t number;
    KeySymbol symbol;
};

// In the order they are entered.
constexpr StartupKey startup_keys[] = {
    {virtual_key::scroll_lock, key_down_bit | toggled_bit, key_number::scroll_lock, key_symbol::scroll_lock},
    {virtual_key::left_shift, key_down_bit, key_number::left_shift, key_symbol::left_shift},
    {virtual_key::right_shift, key_down_bit, key_number::right_shift, key_symbol::right_shift},
    {virtual_key::left_ctrl, key_down_bit, key_number::left_ctrl, key_symbol::left_ctrl},
    {virtual_key::right_ctrl, key_down_bit, key_number::right_ctrl, key_symbol::right_ctrl},
    {virtual_key::left_alt, key_down_bit, key_number::left_alt, key_symbol::left_alt},
    {virtual_key::right_alt, key_down_bit, key_number::right_alt, key_symbol::right_alt},
    {virtual_key::caps_lock, toggled_bit, key_number::caps_lock, key_symbol::caps_lock},
    {virtual_key::num_lock, toggled_bit, key_number::num_lock, key_symbol::num_lock},
};

void sync_lock(KeyboardLayer& layer, std::uint32_t number, KeySymbol symbol, bool on)
{
    // An unchanged lock does nothing, so a sync on each event pass does not act as a key press.
    if (keyboard_holds(layer, number) == on) return;
    if (on) {
        key_down(layer, number, symbol);
    } else {
        key_up(layer, number);
    }
}

}  // namespace

void keyboard_sync_locks(KeyboardLayer& layer, bool caps_lock_on, bool num_lock_on)
{
    sync_lock(layer, key_number::caps_lock, key_symbol::caps_lock, caps_lock_on);
    sync_lock(layer, key_number::num_lock, key_symbol::num_lock, num_lock_on);
}

void keyboard_initial_state(KeyboardLayer& layer, const std::function<std::int16_t(VirtualKey)>& get_key_state)
{
    // Entered as held only: a Ctrl held at start-up with Num Lock on must not
    // start the program paused.
    for (const StartupKey& key : startup_keys) {
        if ((get_key_state(key.virtual_key) & key.state_bits) != 0) key_hold(layer, key.number, key.symbol);
    }
}
