#pragma once
// Global keys: the card driven by a few keys polled through the operating
// system's key state, so it works while another window has the focus.
// A held key is delivered once every 10 passes.

#include "app/bingo_app.h"
#include "keyboard/windows_virtual_keys.h"

struct Runtime;

// Sets current_key to "" or to the key text of the global key to deliver.
void poll_global_keys(Runtime& runtime, BingoApp& app);
// Switches global_keys_on between 0 and 1.
void toggle_global_keys(Runtime& runtime, BingoApp& app);
