#pragma once
// Which run-time error a POSIX failure on a file becomes. The classes are
// missing directory, no permission, unavailable device and everything else;
// errno is sorted into them here, in one place.

#include <cstdint>

// `parent_missing`: the directory part of the name does not exist, which
// Linux reports as ENOENT like a missing file.
std::uint32_t open_failure_error(int errno_value, bool parent_missing);
std::uint32_t read_failure_error(int errno_value);
