#include <windows.h>

#include <vector>

#include "os/program_folder.h"
#include "os/system_message.h"
#include "os/wide_text_win32.h"

std::string program_folder()
{
    // A name that fills the buffer may have been cut short: try a larger one.
    // Windows names are at most 32767 characters long. The wide call, since
    // the folder's name may hold characters the ANSI code page lacks.
    for (DWORD size = MAX_PATH; size <= 32768; size *= 2) {
        std::vector<wchar_t> path(size);
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), size);
        if (length == 0) return {};
        if (length < size) return folder_of_program(utf8_of_wide(std::wstring_view(path.data(), length)), "\\/:");
    }
    return {};
}

std::optional<std::string> enter_folder(const std::string& folder)
{
    if (SetCurrentDirectoryW(wide_of_utf8(folder).c_str())) return std::nullopt;
    const DWORD error = GetLastError();
    std::string why = system_message(error);
    // A working directory is kept to MAX_PATH characters unless the system
    // allows long paths (the manifest asks for them; Windows' own setting,
    // "Enable Win32 long paths", must allow them too).
    if (error == ERROR_FILENAME_EXCED_RANGE) why += " (move the program's folder to a shorter path)";
    return why;
}
