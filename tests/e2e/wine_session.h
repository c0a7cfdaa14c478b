#pragma once
// Windows programs under Wine, driven with the same harness as the Linux
// ones: started through `wine` in the Wine prefix the test run set up (see
// with_wine.sh), their windows found by caption, read from screenshots and
// closed as a user closes them. The Windows build under test is a folder
// (the build tree or the unpacked release) named in an environment variable.

#include <filesystem>
#include <string>
#include <vector>

#include "program_session.h"

// The folder that holds bingo.exe and its lists/, from the environment
// variable BINGO_WINDOWS_PROGRAM_DIR. Throws when it is unset or holds no
// bingo.exe.
std::filesystem::path windows_program_folder();

// A file's name as a Windows program under Wine knows it: on drive Z:,
// which is the root of the Unix file system, with backslashes.
std::string windows_path(const std::filesystem::path& unix_path);

// The environment of a Wine program: the test's own, which must name a Wine
// prefix (WINEPREFIX) and a display. Throws when either is missing, so that
// no run touches the user's own prefix.
Environment wine_environment();

// Starts `program` (a Windows program's path, or the name of one of Wine's
// own, such as "notepad") through `wine` and waits for its window with
// exactly this caption.
RunningProgram wine_launch(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& caption);
// Starts bingo.exe from the Windows program folder and waits for its window.
RunningProgram bingo_exe_launch(const std::vector<std::string>& arguments = {});

// Wine's Notepad with its window moved off the screen, where it takes no
// keys or clicks meant for other windows but can still be given the focus.
// Kept open for a whole test run it also keeps Wine's desktop process up:
// Wine ends that process a moment after the last program with a window has
// gone, and here starting it again takes some ten seconds (it waits in vain
// for Wine's RPC service), which every program start would then pay.
RunningProgram wine_notepad_off_screen();
