#pragma once
// The program's standard streams as a command-line tool needs them: whether
// standard output is a terminal (the tool refuses to write binary data
// there), and streams that pass every byte through unchanged.
// terminal_posix.cpp and terminal_win32.cpp ask the system.

// True only for a terminal the user reads, not for a file, a pipe or the
// null device.
bool standard_output_is_terminal();

// Standard output and standard error write the program's bytes as they are.
// Windows' C library opens them in text mode, which turns each line feed
// into CR LF: that would spoil a PNG written to standard output and give the
// text other line ends than on Linux. POSIX streams never translate, so
// there it does nothing. Call it before anything is written.
void standard_streams_binary();
