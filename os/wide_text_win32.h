#pragma once
// Windows' wide-character calls take and give UTF-16 in wchar_t, 16 bits
// there; the program keeps names and messages in UTF-8 (os/utf8.h).

#include <string>
#include <string_view>

#include "os/utf8.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

inline std::wstring wide_of_utf16(std::u16string_view units)
{
    return std::wstring(units.begin(), units.end());
}

inline std::wstring wide_of_utf8(std::string_view text)
{
    return wide_of_utf16(utf16_of_utf8(text));
}

inline std::string utf8_of_wide(std::wstring_view wide)
{
    return utf8_of_utf16(std::u16string(wide.begin(), wide.end()));
}
