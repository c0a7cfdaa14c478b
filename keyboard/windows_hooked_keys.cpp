#include "keyboard/windows_hooked_keys.h"

#include "keyboard/windows_virtual_keys.h"

namespace {

struct HookedKeyRow {
    VirtualKey virtual_key;
    HookedVirtualKey hooked;
};

constexpr HookedVirtualKey number(std::uint32_t key_number) { return {HookedKeyAction::key_number, key_number}; }
constexpr HookedVirtualKey swallowed{HookedKeyAction::swallow, 0};

// The media keys as the extended codes a program reads for them.
constexpr HookedKeyRow hooked_key_rows[] = {
    {virtual_key::media_next_track, number(0x1900)},      // next track
    {virtual_key::media_previous_track, number(0x1000)},  // previous track
    {virtual_key::media_stop, number(0x2400)},            // stop
    {virtual_key::media_play_pause, number(0x2200)},      // play / pause
    {virtual_key::volume_mute, swallowed},                // mute
    {virtual_key::volume_down, swallowed},                // volume down
    {virtual_key::volume_up, swallowed},                  // volume up
};

}  // namespace

HookedVirtualKey hooked_virtual_key(VirtualKey virtual_key)
{
    for (const HookedKeyRow& row : hooked_key_rows) {
        if (row.virtual_key == virtual_key) return row.hooked;
    }
    return {};
}
