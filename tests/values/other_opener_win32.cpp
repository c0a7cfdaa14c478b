/*
 * Opens an existing file through the Win32 calls with a chosen access and sharing, and holds the
 * handle until the object is destroyed. A failed open leaves the handle at no_system_file, so
 * opened() has to be checked before appending or locking. The tests can then see what a second
 * opener meets meanwhile.
 */
#include <windows.h>

#include "tests/values/other_opener.h"

namespace {

HANDLE handle_of(SystemFile file)
{
    return reinterpret_cast<HANDLE>(file);
}

DWORD access_of(OtherAccess access)
{
    return access == OtherAccess::write ? GENERIC_WRITE : GENERIC_READ | GENERIC_WRITE;
}

DWORD sharing_of(OtherSharing sharing)
{
    switch (sharing) {
    case OtherSharing::nothing: return 0;
    case OtherSharing::write: return FILE_SHARE_WRITE;
    case OtherSharing::read_and_write: return FILE_SHARE_READ | FILE_SHARE_WRITE;
    }
    return 0;
}

}  // namespace

OtherOpener::OtherOpener(const std::string& name, OtherAccess access, OtherSharing sharing)
{
    const HANDLE handle = CreateFileA(name.c_str(), access_of(access), sharing_of(sharing), nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) handle_ = reinterpret_cast<SystemFile>(handle);
}

OtherOpener::~OtherOpener()
{
    if (opened()) CloseHandle(handle_of(handle_));
}

bool OtherOpener::append(std::string_view bytes)
{
    if (SetFilePointer(handle_of(handle_), 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER) return false;
    DWORD written = 0;
    return WriteFile(handle_of(handle_), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

bool OtherOpener::lock_first_byte()
{
    // Offset and length are each passed as a low and a high half; unlocking has to name the same
    // range.
    return LockFile(handle_of(handle_), 0, 0, 1, 0);
}

bool OtherOpener::unlock_first_byte()
{
    return UnlockFile(handle_of(handle_), 0, 0, 1, 0);
}

bool running_under_wine()
{
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    // ntdll is loaded in every Windows process, so looking it up suffices and there is no
    // reference to release.
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}
