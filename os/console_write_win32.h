#pragma once
// UTF-8 text written into a Windows console as characters (WriteConsoleW).

#include <string_view>

// `console` is a console's output HANDLE. False when it is not one, or the
// console took nothing.
bool console_write(void* console, std::string_view text);
