#pragma once
// The program's entry, the same on every system: its command line (help,
// version, a list and seed to type at the prompts), then the program on the
// system's back end. Returns the process's exit code.

#include "platform/back_end.h"

int bingo_main(int argc, char** argv, BackEnd& back_end);
