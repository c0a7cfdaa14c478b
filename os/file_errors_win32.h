#pragma once
// Which run-time error a Windows failure on a file becomes, by the code
// GetLastError gives: missing directory, no permission, unavailable device,
// and everything else as a file that cannot be found.

#include <cstdint>

std::uint32_t open_failure_error(std::uint32_t windows_error);
std::uint32_t read_failure_error(std::uint32_t windows_error);
