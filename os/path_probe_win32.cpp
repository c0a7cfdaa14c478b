/*
 * Sorts a path by its attributes, then by the type of the opened handle, then by reading one byte;
 * the first step that fails decides the answer.
 */
#include <windows.h>

#include "os/file_sharing_win32.h"
#include "os/path_probe.h"
#include "os/system_message.h"
#include "os/wide_text_win32.h"

PathProbe probe_path(const std::string& path)
{
    const std::wstring wide = wide_of_utf8(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {PathKind::nothing, {}};
        return {PathKind::unreadable, system_message(error)};
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return {PathKind::folder, {}};
    // The program opens its lists the same way (os/system_file_win32.cpp).
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, system_file_sharing, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {PathKind::unreadable, system_message(GetLastError())};
    // The type can be asked only of an open handle, so this test follows the open and has to close
    // the handle itself.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return {PathKind::not_a_file, {}};
    }
    char first = 0;
    DWORD got = 0;
    const BOOL read = ReadFile(file, &first, 1, &got, nullptr);
    // Taken before CloseHandle, which may overwrite it, and used only when the read failed. An
    // empty file reads successfully with got at 0 and so passes.
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!read) return {PathKind::unreadable, system_message(error)};
    return {};
}
