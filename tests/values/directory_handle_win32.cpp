#include <windows.h>

#include "tests/values/directory_handle.h"

SystemFile open_directory_handle(const std::string& path)
{
    // Only with backup semantics does Windows open a folder at all.
    const HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    return handle == INVALID_HANDLE_VALUE ? no_system_file : reinterpret_cast<SystemFile>(handle);
}
