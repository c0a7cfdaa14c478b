#pragma once
// The whole card tool from its command line to its exit status, so that the
// tests run it as a user does, streams and all.

#include <ostream>
#include <span>
#include <string>
#include <string_view>

// "bingo-card " and the project's version, with a line end.
extern const std::string_view version_text;

// `arguments` leaves out the program's own name. A wrong command line gets
// one line saying what is wrong and a hint, and the status 64; so does a
// picture for standard output when `out` is a terminal (`out_is_terminal`),
// where its bytes would only garble the screen.
int run_tool(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
             bool out_is_terminal = false);
