#include "errors/error_state.h"

#include <array>
#include <string>

namespace {

struct MessageRow {
    std::uint32_t number;
    std::string_view message;
};

// Messages of the recoverable errors this program can raise.
constexpr std::array<MessageRow, 10> message_table{{
    {error_code::illegal_function_call, "Illegal function call"},    // an invalid argument to a service
    {error_code::bad_file_name_or_number, "Bad file name or number"}, // a file number that is not open
    {error_code::file_not_found, "File not found"},                  // opening a file (and other open failures)
    {error_code::bad_file_mode, "Bad file mode"},                    // reading a file not open for input
    {error_code::file_already_open, "File already open"},            // opening a number that is open
    {error_code::input_past_end, "Input past end of file"},          // reading past the end
    {error_code::device_unavailable, "Device unavailable"},          // opening on an unavailable device
    {error_code::permission_denied, "Permission denied"},            // opening or reading without permission
    {error_code::path_file_access, "Path/File access error"},        // a read failure
    {error_code::path_not_found, "Path not found"},                  // opening in a missing directory
}};

}  // namespace

std::string_view error_message(std::uint32_t number)
{
    for (const auto& row : message_table) {
        if (row.number == number) return row.message;
    }
    return "Unprintable error";
}

std::optional<CriticalErrorText> critical_error(std::int64_t number)
{
    switch (number) {
    case error_code::division_by_zero: return CriticalErrorText{"Division by zero", "Critical Error"};
    case error_code::out_of_memory: return CriticalErrorText{"Out of memory", "Critical Error #1"};
    case error_code::library_missing: return CriticalErrorText{"Cannot find dynamic library file", "Critical Error"};
    case error_code::function_missing:
        return CriticalErrorText{"Sub/Function does not exist in dynamic library", "Critical Error"};
    default: break;
    }
    if (number >= error_code::out_of_memory_first && number <= error_code::out_of_memory_last) {
        return CriticalErrorText{"Out of memory", "Critical Error #" + std::to_string(number - 500)};
    }
    return std::nullopt;
}

void raise_error(ErrorState& errors, std::int64_t n)
{
    if (auto critical = critical_error(n)) {
        if (errors.on_critical) errors.on_critical(*critical);
        return;
    }
    if (error_pending(errors)) return;
    if (n <= 0) n = error_code::illegal_function_call;
    errors.error_number.store(static_cast<std::uint32_t>(n), std::memory_order_release);
    if (errors.event_pending != nullptr) errors.event_pending->store(true, std::memory_order_release);
}
