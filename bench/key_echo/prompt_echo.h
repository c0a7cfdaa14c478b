#pragma once
// Key-to-echo latency at a line-entry prompt (the program's "File? "): the
// time from a letter or Backspace to the frame in which the character
// appears in, or leaves, its cell.
//
// The entry cursor is found by its blink: a bar one pixel wide at the left
// edge of the character cell at the text cursor, the only thing that changes
// while the prompt waits. It blinks 512 ms on, 512 ms off, so each key is
// sent 100 to 164 ms after a change of the window, away from the blinks; the
// echo is told by the pixels of the character's cell right of the bar's
// column, which the blink never touches.

#include <vector>

#include "echo_timing.h"

// Types `letters` letters, then as many Backspaces, so the entry is left as
// it was found; one latency a key, in the order typed. Throws
// std::runtime_error when no entry cursor blinks or a key shows no echo.
std::vector<EchoClock::duration> time_prompt_echoes(WatchedWindow& window, int letters, KeyPauses& pauses,
                                                    const EchoSeen& seen);
