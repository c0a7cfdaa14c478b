#include <windows.h>

#include "os/system_message.h"
#include "os/wide_text_win32.h"

std::string system_message(std::uint32_t error)
{
    // Wide, so that a system in another language gives its own letters in
    // UTF-8 like every other message.
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = length > 0 ? utf8_of_wide(std::wstring_view(text, length))
                                     : "Windows error " + std::to_string(error);
    if (text != nullptr) LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.' ||
                                message.back() == ' ')) {
        message.pop_back();
    }
    return message;
}
