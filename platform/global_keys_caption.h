#pragma once
// What the window's caption says about the card's global keys. Windows
// gives a program no keys typed into a window that runs at a higher
// integrity level than its own (a game started as administrator, while the
// card was not): while the card listens and such a window has the focus, the
// global keys do nothing. The caption says so, and what to do, for as long
// as it lasts, and is the program's own again after.

#include <functional>
#include <string_view>

#include "values/text.h"

// Whether the keys typed into the focused window reach the program.
enum class FocusReach { reachable, out_of_reach };
using FocusReachQuery = std::function<FocusReach()>;

// Whether the global keys are cut off now: listening, and the focused window
// out of reach. `focused_window` is asked only while listening.
bool global_keys_cut_off(bool listening, const FocusReachQuery& focused_window);

// Added to the program's caption while the keys are cut off.
inline constexpr std::string_view cut_off_note = " - global keys blocked: run as administrator too";

// The caption the window shows over the program's own.
Text window_caption(const Text& program_caption, bool keys_cut_off);
