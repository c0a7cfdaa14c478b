#pragma once
// The folder that holds the program file. At start-up it becomes the working
// directory, so the names typed at the "File" prompt are relative to it.
// program_folder_posix.cpp and program_folder_win32.cpp ask the system for
// the program file; the cut below is the same for both.

#include <optional>
#include <string>
#include <string_view>

// The folder part of a program file's full name: the name cut at its last
// separator, one of `separators`. Empty when there is none.
std::string folder_of_program(std::string_view program_file, std::string_view separators);

// The folder of the running program; empty when the system cannot tell.
std::string program_folder();

// Makes `folder` the working directory. Nothing when it did; else the
// system's words for why not.
std::optional<std::string> enter_folder(const std::string& folder);

// Makes `folder`, the program's (program_folder()), the working directory.
// Nothing when it did, or when it is empty, the system not telling it (typed
// names then stay relative to wherever the program was started); else a
// message that names the folder and says why it cannot be entered (on
// Windows, a folder deeper than the system lets a working directory be, for
// one).
std::optional<std::string> enter_program_folder(const std::string& folder);
