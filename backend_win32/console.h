#pragma once
// A windowed program has no console of its own. What it has to tell before
// its window (its help, its version, a refused command line, a failure to
// start) goes where the command line that started it sent its output (a
// file, a pipe), or else into that command line's console. The program
// attaches to that console only to print, and lets go of it before its
// window opens: closing a console ends the programs attached to it, and a
// player may close the command prompt a race was started from. With no
// console at all (a double-click, a shortcut, a list dropped onto
// bingo.exe) the same text shows in a message box.

#include <string_view>

#include "os/standard_text.h"

void console_tell(StandardStream stream, std::string_view text);
// A remark the player can do without (the window made smaller than asked):
// where a file, a pipe or the console takes it, never in a box.
void console_note(StandardStream stream, std::string_view text);
void console_let_go();
