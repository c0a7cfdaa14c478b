#pragma once
// The program's entry, the same on every system: its command line (help,
// version, a list and seed to type at the prompts), then the program on the
// system's back end. Returns the process's exit code.

#include <string>
#include <vector>

#include "platform/back_end.h"

// `arguments` without the program's name, in UTF-8 on Windows and as the
// system's bytes on Linux (os/program_arguments.h).
int bingo_main(const std::vector<std::string>& arguments, BackEnd& back_end);
