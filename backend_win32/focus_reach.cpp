/*
 * Compares the integrity level of the foreground window's process with this program's own. Each
 * level is read from a process token, through two advapi32.dll functions looked up once and kept
 * in statics. Failures lean two ways: without a foreground window, its process id or the program's
 * own level the answer is reachable, while a foreground process or token that cannot be read is
 * out of reach.
 */
#include "backend_win32/focus_reach.h"

#include <windows.h>

#include <array>
#include <cstddef>
#include <optional>

#include "backend_win32/system_function.h"

namespace {

using OpenProcessTokenCall = BOOL(WINAPI*)(HANDLE, DWORD, PHANDLE);
using GetTokenInformationCall = BOOL(WINAPI*)(HANDLE, TOKEN_INFORMATION_CLASS, LPVOID, DWORD, PDWORD);

// Closes its handle on every return path. Copying is deleted, as two owners would close one handle
// twice; null, which OpenProcess gives on failure, is skipped.
class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle()
    {
        if (handle_ != nullptr) CloseHandle(handle_);
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// The token's integrity level: the last sub-authority of its mandatory
// label's SID (S-1-16-8192 medium, -12288 high, -16384 system). Nothing when
// the token cannot be read.
std::optional<DWORD> integrity_level(HANDLE process)
{
    static const auto open_token = system_function<OpenProcessTokenCall>(L"advapi32.dll", "OpenProcessToken");
    static const auto token_information =
        system_function<GetTokenInformationCall>(L"advapi32.dll", "GetTokenInformation");
    if (open_token == nullptr || token_information == nullptr) return std::nullopt;
    HANDLE opened = nullptr;
    if (!open_token(process, TOKEN_QUERY, &opened)) return std::nullopt;
    const OwnedHandle token(opened);
    // Windows writes the SID behind the structure and points Label.Sid at it, so the buffer needs
    // room for the largest SID.
    alignas(TOKEN_MANDATORY_LABEL) std::array<std::byte, sizeof(TOKEN_MANDATORY_LABEL) + SECURITY_MAX_SID_SIZE> label{};
    DWORD size = 0;
    if (!token_information(token.get(), TokenIntegrityLevel, label.data(), static_cast<DWORD>(label.size()), &size)) {
        return std::nullopt;
    }
    const auto* sid = static_cast<const SID*>(reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(label.data())->Label.Sid);
    if (sid == nullptr || sid->SubAuthorityCount == 0) return std::nullopt;
    // S-1-16-8192 has one sub-authority, so index 0 is read and gives 8192.
    return sid->SubAuthority[sid->SubAuthorityCount - 1];
}

std::optional<DWORD> own_integrity_level()
{
    // Read once; a failed read is kept as well.
    static const std::optional<DWORD> level = integrity_level(GetCurrentProcess());
    return level;
}

}  // namespace

FocusReach foreground_window_reach()
{
    // No foreground window: the focus is changing or on another desktop;
    // nothing to tell.
    HWND foreground = GetForegroundWindow();
    if (foreground == nullptr) return FocusReach::reachable;
    DWORD process_id = 0;
    if (GetWindowThreadProcessId(foreground, &process_id) == 0) return FocusReach::reachable;
    if (process_id == GetCurrentProcessId()) return FocusReach::reachable;
    // A program that cannot read its own level cannot compare.
    const std::optional<DWORD> own = own_integrity_level();
    if (!own) return FocusReach::reachable;
    const OwnedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id));
    if (process.get() == nullptr) return FocusReach::out_of_reach;
    const std::optional<DWORD> level = integrity_level(process.get());
    // Equal levels are reachable: with 8192 of its own, the program reaches 8192 but not 12288.
    return !level || *level > *own ? FocusReach::out_of_reach : FocusReach::reachable;
}
