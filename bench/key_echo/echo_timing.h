#pragma once
// Timing one key: from the moment the key goes down to the first change of
// the window's pixels that shows its effect. The effect is judged from the
// pixels of one small area, read at every change the server reports, so
// whatever else the window redraws meanwhile (a blinking cursor, an
// animation) is not taken for the echo.

#include <functional>
#include <optional>
#include <random>
#include <string>

#include "watched_window.h"

struct EchoWatch {
    KeySym key = 0;
    // Where the key's effect shows.
    WindowArea area;
    // Whether the area, as it is now, shows the effect; `before` is the area
    // as it was just before the key.
    std::function<bool(const RgbImage& before, const RgbImage& now)> shows_effect;
};

// Presses the key, waits up to `give_up` for its effect, releases the key.
// The latency, or nothing when the effect did not show in time.
std::optional<EchoClock::duration> time_echo(WatchedWindow& window, const EchoWatch& watch,
                                             EchoClock::duration give_up);

// Told of each echo as soon as it has been timed, with the key's name; the
// window still shows the echo (a caller keeps a picture of it to check by
// eye what was timed).
using EchoSeen = std::function<void(const std::string& key_name)>;

// Pauses of random length between keys, so that keys fall at every phase of
// the program's own periods (its presentation and event passes) rather
// than always at the same one. Seeded alike every run.
class KeyPauses {
public:
    // A pause from `shortest` to `longest`.
    EchoClock::duration next(std::chrono::milliseconds shortest, std::chrono::milliseconds longest);

private:
    std::minstd_rand random_{18};
};
