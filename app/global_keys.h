#pragma once
// Global keys: the card driven by six physical keys the operating system
// reports whatever window has the focus (app/global_key_choice.h says which).
// A key counts as down at a poll when it was down at any moment since the
// previous one, so a tap between two polls is not lost. A held key is
// delivered once every 10 passes.

#include "app/bingo_app.h"

struct Runtime;

// Sets current_key to "" or to the key text of the global key to deliver.
void poll_global_keys(Runtime& runtime, BingoApp& app);
// Switches global_keys_on between 0 and 1.
void toggle_global_keys(Runtime& runtime, BingoApp& app);

// The back end follows the global keys through the system's own key events
// while the card is shown with global keys on, and only then: so nothing
// typed into another program reaches this one at other times.
class GlobalKeyListening {
public:
    GlobalKeyListening(Runtime& runtime, const BingoApp& app);
    ~GlobalKeyListening();
    GlobalKeyListening(const GlobalKeyListening&) = delete;
    GlobalKeyListening& operator=(const GlobalKeyListening&) = delete;

private:
    Runtime* runtime_;  // null when global keys are off
};
