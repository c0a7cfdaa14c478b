#pragma once
// Numbered run-time errors. A failing service calls raise_error and returns a
// neutral result; the first error of a statement wins; the dialog comes at the
// next statement boundary. Critical errors end the process at once.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct CriticalError {
    std::string text;
    std::string caption;
};

struct ErrorState {
    // 0 while no error is pending.
    std::atomic<std::uint32_t> error_number{0};
    // The statement at which the pending error was shown.
    std::uint32_t error_statement = 0;
    // Raised with each recorded error, so the application looks at it at its
    // next statement boundary; may be null in tests of a single service.
    std::atomic<bool>* event_pending = nullptr;
    // Shows a critical error and ends the process. The production handler
    // never returns; a test handler may record the error and return.
    std::function<void(const CriticalError&)> on_critical;
};

inline bool error_pending(const ErrorState& errors)
{
    return errors.error_number.load(std::memory_order_acquire) != 0;
}

// Records error n (n <= 0 becomes 5), or ends the process if n is critical.
void raise_error(ErrorState& errors, std::int64_t n);

// The message of a recoverable error; "Unprintable error" for unknown numbers.
std::string_view error_message(std::uint32_t number);

// The message box of a critical error number, or nothing when n is recoverable.
std::optional<CriticalError> critical_error(std::int64_t number);

// Error numbers the program raises, named where they are raised.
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
