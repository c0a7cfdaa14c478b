#pragma once
// Keyboard line entry: the user types a line at the text cursor with echo,
// a blinking cursor and Backspace; keystrokes that would make the entry
// invalid for its targets are taken back at once; Enter stores the values.

#include <cstdint>
#include <span>
#include <variant>

#include "values/text.h"

struct Runtime;

using InputTarget = std::variant<Text*, std::int16_t*>;

// Returns at once, targets as they are, when a stop is requested during the
// wait; the caller then ends the application thread.
void keyboard_input(Runtime& runtime, std::span<const InputTarget> targets, bool end_line);
