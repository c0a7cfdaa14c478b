/*
 * Offers a text to one place after another until one takes it: the standard handle, then the
 * parent process's console, and for console_tell a message box last. An attachment made on the way
 * is remembered in `attached`, so later texts reuse it until console_let_go drops it. The flag is
 * a plain bool without a lock, so calls must not overlap.
 */
#include "backend_win32/console.h"

#include <windows.h>

#include "os/console_write_win32.h"
#include "os/wide_text_win32.h"

namespace {

// The title the player knows the program by; its window is not up yet.
constexpr const wchar_t* box_caption = L"Tavrick's BINGO!";

bool attached = false;

bool usable(HANDLE handle)
{
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// A file or a pipe takes the UTF-8 bytes; a console, characters.
bool write_to(HANDLE handle, std::string_view text)
{
    if (console_write(handle, text)) return true;
    DWORD written = 0;
    // A short write counts as a failure too, so the caller goes on to the next place with the
    // whole text.
    return WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0 &&
           written == text.size();
}

bool write_to_parent_console(std::string_view text)
{
    if (!attached) attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
    if (!attached) return false;
    // CONOUT$ opens the attached console's screen buffer even where the standard handles are
    // redirected or unset.
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    if (!usable(console)) return false;
    const bool written = console_write(console, text);
    CloseHandle(console);
    return written;
}

void show_in_box(StandardStream stream, std::string_view text)
{
    while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    const UINT icon = stream == StandardStream::error ? MB_ICONERROR : MB_ICONINFORMATION;
    MessageBoxW(nullptr, wide_of_utf8(text).c_str(), box_caption, MB_OK | icon | MB_SETFOREGROUND);
}

}  // namespace

void console_tell(StandardStream stream, std::string_view text)
{
    const HANDLE handle = GetStdHandle(stream == StandardStream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (usable(handle) && write_to(handle, text)) return;
    if (write_to_parent_console(text)) return;
    show_in_box(stream, text);
}

void console_note(StandardStream stream, std::string_view text)
{
    const HANDLE handle = GetStdHandle(stream == StandardStream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (usable(handle) && write_to(handle, text)) return;
    write_to_parent_console(text);
}

void console_let_go()
{
    // Only an attachment made here is undone.
    if (!attached) return;
    FreeConsole();
    attached = false;
}
