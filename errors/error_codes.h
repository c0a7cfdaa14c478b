#pragma once
// The numbers of the run-time errors the program raises, named where they are
// raised. Kept apart from error_state.h, so that code which only names an
// error needs nothing more.

#include <cstdint>

namespace error_code {
inline constexpr std::uint32_t illegal_function_call = 5;
inline constexpr std::uint32_t division_by_zero = 11;
inline constexpr std::uint32_t bad_file_name_or_number = 52;
inline constexpr std::uint32_t file_not_found = 53;
inline constexpr std::uint32_t bad_file_mode = 54;
inline constexpr std::uint32_t file_already_open = 55;
inline constexpr std::uint32_t input_past_end = 62;
inline constexpr std::uint32_t device_unavailable = 68;
inline constexpr std::uint32_t permission_denied = 70;
inline constexpr std::uint32_t path_file_access = 75;
inline constexpr std::uint32_t path_not_found = 76;
inline constexpr std::uint32_t out_of_memory = 257;
inline constexpr std::uint32_t library_missing = 259;
inline constexpr std::uint32_t function_missing = 260;
// Critical "Out of memory" errors 502 to 518 each name the allocation that
// failed by their number above 500; the line entry's page snapshots are two.
inline constexpr std::uint32_t out_of_memory_first = 502;
inline constexpr std::uint32_t snapshot_first = 516;
inline constexpr std::uint32_t snapshot_second = 517;
inline constexpr std::uint32_t out_of_memory_last = 518;
}  // namespace error_code
