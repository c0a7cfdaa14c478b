#include <windows.h>

#include <vector>

#include "os/program_folder.h"

std::string program_folder()
{
    // A name that fills the buffer may have been cut short: try a larger one.
    // Windows names are at most 32767 characters long.
    for (DWORD size = MAX_PATH; size <= 32768; size *= 2) {
        std::vector<char> path(size);
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), size);
        if (length == 0) return {};
        if (length < size) return folder_of_program(std::string_view(path.data(), length), "\\/:");
    }
    return {};
}

void enter_program_folder()
{
    const std::string folder = program_folder();
    if (folder.empty()) return;
    SetCurrentDirectoryA(folder.c_str());
}
