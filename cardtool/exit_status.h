#pragma once
// The card tool's exit statuses. The command-line and file-writing ones
// follow the BSD sysexits numbers that scripts already know.

inline constexpr int exit_done = 0;
inline constexpr int exit_warnings = 1;       // --check found something to warn about
inline constexpr int exit_no_card = 2;        // no card can be dealt, or the list cannot be read
inline constexpr int exit_usage = 64;         // the command line is wrong
inline constexpr int exit_cannot_write = 73;  // the picture file cannot be written
