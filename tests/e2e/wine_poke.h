#pragma once
// poke.exe, the Windows helper of the tests under Wine (wine/bingo_poke.cpp,
// built by the Windows build): run in the test's Wine prefix, it sends
// bingo.exe's window the messages a real PC would and raises a fault in the
// program. Found in the
// folder named by BINGO_WINDOWS_TEST_PROGRAM_DIR, else beside bingo.exe.

#include <string>
#include <vector>

// Runs `poke.exe ARGUMENTS...` to its end and returns its one line of
// results. Throws std::runtime_error when it is not there or fails.
std::string wine_poke(const std::vector<std::string>& arguments);

// What the Windows headers name, for the tests' messages.
inline constexpr unsigned wm_input_device_change = 0x00FE;
inline constexpr unsigned wm_wtssession_change = 0x02B1;
inline constexpr unsigned wts_session_lock = 7;
inline constexpr unsigned wts_session_unlock = 8;
inline constexpr unsigned gidc_removal = 2;
