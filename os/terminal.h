#pragma once
// Whether the program's standard output is a terminal (a command-line tool
// refuses to write binary data there). terminal_posix.cpp and
// terminal_win32.cpp ask the system.

bool standard_output_is_terminal();
