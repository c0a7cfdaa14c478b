#include "backend_win32/console.h"

#include <windows.h>

#include <cstdio>

namespace {

bool has_handle(DWORD which)
{
    HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

void use_parent_console()
{
    // Output sent to a file or a pipe arrives with the handles already.
    const bool has_output = has_handle(STD_OUTPUT_HANDLE);
    const bool has_error = has_handle(STD_ERROR_HANDLE);
    if (has_output && has_error) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!has_output) std::freopen("CONOUT$", "w", stdout);
    if (!has_error) std::freopen("CONOUT$", "w", stderr);
}
