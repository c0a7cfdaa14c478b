#pragma once
// What the tests of bingo.exe under Wine share: the sample lists of the
// Windows build under test, a Wine window of another program, and how long
// a program under Wine may take to end once asked.

#include <chrono>
#include <filesystem>
#include <string>

#include "wine_session.h"

// A bound that only catches a hang: the program ends in well under a second.
inline constexpr std::chrono::milliseconds wine_exit_timeout{10'000};

// Notepad, started under Wine before the first test and kept open off the
// screen until the last has run (see wine_notepad_off_screen): another Wine
// window that a test can give the focus to.
const RunningProgram& parked_notepad();

// A sample list of the Windows build: in lists/ beside bingo.exe.
inline std::filesystem::path windows_sample_list(const std::string& name)
{
    return windows_program_folder() / "lists" / name;
}

// The same list as a user in the test's working folder names it on the
// command line; Wine runs the program in that folder.
inline std::string windows_list_argument(const std::string& name)
{
    return std::filesystem::relative(windows_sample_list(name), std::filesystem::current_path()).string();
}
