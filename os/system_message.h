#pragma once
// The system's own wording of an error number (errno on POSIX, GetLastError
// on Windows), one line without a full stop, for messages on standard error.

#include <cstdint>
#include <string>

std::string system_message(std::uint32_t error);
