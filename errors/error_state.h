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

#include "errors/error_codes.h"

struct CriticalErrorText {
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
    std::function<void(const CriticalErrorText&)> on_critical;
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
std::optional<CriticalErrorText> critical_error(std::int64_t number);
