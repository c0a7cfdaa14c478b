#pragma once
// The program's command-line arguments, without its own name, in UTF-8 on
// Windows and as the system's bytes on Linux. Windows hands a program its
// command line in UTF-16; the C library's argv would carry it in the ANSI
// code page, which has no letter for most of the names a user may give.

#include <string>
#include <vector>

std::vector<std::string> program_arguments(int argc, char** argv);
