#include <windows.h>
#include <shellapi.h>

#include "os/program_arguments.h"
#include "os/wide_text_win32.h"

std::vector<std::string> program_arguments(int argc, char** argv)
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // Only without memory; the C library's split is then the best there is.
    if (wide == nullptr) return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(utf8_of_wide(wide[i]));
    LocalFree(wide);
    return arguments;
}
