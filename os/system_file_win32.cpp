#include "os/system_file.h"

#include <windows.h>

#include <algorithm>
#include <limits>

#include "errors/error_codes.h"
#include "os/file_errors_win32.h"
#include "os/file_sharing_win32.h"
#include "os/typed_name.h"
#include "os/wide_text_win32.h"

static_assert(system_file_sharing == (FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE));

namespace {

HANDLE handle_of(SystemFile file)
{
    return reinterpret_cast<HANDLE>(file);
}

// Only files on a disk are read. A character device never ends (a serial
// port, the console) and a pipe has no size, so the end test would call it
// ended at once while a read could wait forever; refusing them at open keeps
// the number free, as for a name that does not exist.
std::uint32_t refusal(HANDLE handle)
{
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK: return 0;
    case FILE_TYPE_CHAR: return error_code::device_unavailable;
    default: return error_code::file_not_found;
    }
}

DWORD read_size(std::size_t size)
{
    return static_cast<DWORD>(std::min<std::size_t>(size, std::numeric_limits<DWORD>::max()));
}

// Moves the file pointer and gives where it stands then; nothing on failure.
std::optional<std::int64_t> move_file_pointer(HANDLE handle, std::int64_t distance, DWORD from)
{
    LONG high = static_cast<LONG>(distance >> 32);
    SetLastError(NO_ERROR);
    const DWORD low = SetFilePointer(handle, static_cast<LONG>(distance & 0xFFFF'FFFF), &high, from);
    if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return std::nullopt;
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<DWORD>(high)) << 32) | low);
}

}  // namespace

std::string system_file_path(std::string name)
{
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

namespace {

SystemFileOpened open_path(const std::wstring& path)
{
    // An editor that holds the list open does not keep the program out, nor
    // the program an editor that saves by renaming a new file over the list.
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, system_file_sharing, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return {no_system_file, open_failure_error(GetLastError())};
    const std::uint32_t refused = refusal(handle);
    if (refused != 0) {
        CloseHandle(handle);
        return {no_system_file, refused};
    }
    return {reinterpret_cast<SystemFile>(handle), 0};
}

}  // namespace

const bool system_file_opens_typed_bytes = false;

SystemFileOpened system_file_open(const std::string& name)
{
    return open_path(wide_of_utf8(system_file_path(name)));
}

SystemFileOpened system_file_open_typed(const std::string& typed)
{
    return open_path(wide_of_utf16(typed_name_utf16(system_file_path(typed))));
}

SystemFileRead system_file_read(SystemFile file, std::uint8_t* buffer, std::size_t size)
{
    DWORD got = 0;
    if (!ReadFile(handle_of(file), buffer, read_size(size), &got, nullptr)) {
        return {0, read_failure_error(GetLastError())};
    }
    return {got, 0};
}

SystemFileRead system_file_read_at(SystemFile file, std::int64_t offset, std::uint8_t* buffer, std::size_t size)
{
    const HANDLE handle = handle_of(file);
    const std::optional<std::int64_t> was = move_file_pointer(handle, 0, FILE_CURRENT);
    if (!was || !move_file_pointer(handle, offset, FILE_BEGIN)) return {0, read_failure_error(GetLastError())};
    const SystemFileRead read = system_file_read(file, buffer, size);
    move_file_pointer(handle, *was, FILE_BEGIN);
    return read;
}

std::optional<std::int64_t> system_file_size(SystemFile file)
{
    DWORD high = 0;
    SetLastError(NO_ERROR);
    const DWORD low = GetFileSize(handle_of(file), &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return std::nullopt;
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

void system_file_close(SystemFile file)
{
    CloseHandle(handle_of(file));
}
