/*
 * Tries the stream's handle as a console first and otherwise writes the bytes through stdio. Text
 * already in the stdio buffer is flushed before either, so it stays ahead of text that goes
 * straight to the console.
 */
#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "os/console_write_win32.h"
#include "os/standard_text.h"
#include "os/wide_text_win32.h"

namespace {

// Old consoles refuse a long write as a whole; the pieces never part the
// two halves of a surrogate pair.
constexpr std::size_t console_piece = 8 * 1024;

}  // namespace

bool console_write(void* console, std::string_view text)
{
    DWORD mode = 0;
    // Fails for a file or a pipe, which sends standard_write to its byte path.
    if (!GetConsoleMode(console, &mode)) return false;
    const std::wstring wide = wide_of_utf8(text);
    std::size_t done = 0;
    while (done < wide.size()) {
        std::size_t piece = std::min(console_piece, wide.size() - done);
        if (done + piece < wide.size() && IS_HIGH_SURROGATE(wide[done + piece - 1])) --piece;
        DWORD written = 0;
        if (!WriteConsoleW(console, wide.data() + done, static_cast<DWORD>(piece), &written, nullptr) || written == 0) {
            return false;
        }
        // The console may take fewer units than offered, so the next piece starts after those it
        // took. A write of zero units counts as failure above, or this loop would not end.
        done += written;
    }
    return true;
}

void standard_write(StandardStream stream, std::string_view text)
{
    std::FILE* const file = stream == StandardStream::output ? stdout : stderr;
    const HANDLE handle = GetStdHandle(stream == StandardStream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    std::fflush(file);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE && console_write(handle, text)) return;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
}
