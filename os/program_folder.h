#pragma once
// The folder that holds the program file. At start-up it becomes the working
// directory, so the names typed at the "File" prompt are relative to it.
// program_folder_posix.cpp and program_folder_win32.cpp ask the system for
// the program file; the cut below is the same for both.

#include <string>
#include <string_view>

// The folder part of a program file's full name: the name cut at its last
// separator, one of `separators`. Empty when there is none.
std::string folder_of_program(std::string_view program_file, std::string_view separators);

// The folder of the running program; empty when the system cannot tell.
std::string program_folder();

// Makes the program's folder the working directory. If it cannot be had or
// entered, typed names stay relative to wherever the program was started.
void enter_program_folder();
