#include "platform/error_state.h"

#include <array>
#include <cstdio>

#include "platform/lifecycle.h"

namespace {

struct MessageRow {
    std::uint32_t number;
    std::string_view message;
};

// Messages of the recoverable errors this program can raise.
constexpr std::array<MessageRow, 10> message_table{{
    {5, "Illegal function call"},    // an invalid argument to a service
    {52, "Bad file name or number"}, // a file number that is not open
    {53, "File not found"},          // opening a file (and other open failures)
    {54, "Bad file mode"},           // reading a file not open for input
    {55, "File already open"},       // opening a number that is open
    {62, "Input past end of file"},  // reading past the end
    {68, "Device unavailable"},      // opening on an unavailable device
    {70, "Permission denied"},       // opening or reading without permission
    {75, "Path/File access error"},  // a read failure
    {76, "Path not found"},          // opening in a missing directory
}};

}  // namespace

std::string_view error_message(std::uint32_t number)
{
    for (const auto& row : message_table) {
        if (row.number == number) return row.message;
    }
    return "Unprintable error";
}

std::optional<CriticalError> critical_error(std::int64_t number)
{
    switch (number) {
    case 11: return CriticalError{"Division by zero", "Critical Error"};
    case 257: return CriticalError{"Out of memory", "Critical Error #1"};
    case 259: return CriticalError{"Cannot find dynamic library file", "Critical Error"};
    case 260:
        return CriticalError{"Sub/Function does not exist in dynamic library", "Critical Error"};
    default: break;
    }
    if (number >= 502 && number <= 518) {
        return CriticalError{"Out of memory", "Critical Error #" + std::to_string(number - 500)};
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
    if (errors.lifecycle != nullptr) {
        errors.lifecycle->event_pending.store(true, std::memory_order_release);
    }
}

std::string error_dialog_body(std::uint32_t statement, std::uint32_t number)
{
    std::string body = "Line:" + std::to_string(statement) + "\n";
    body += error_message(number);
    body += "\nContinue?";
    return body;
}

std::string error_dialog_caption(std::uint32_t number)
{
    return "Unhandled Error #" + std::to_string(number);
}
