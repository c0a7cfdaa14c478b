// The error rules: first error wins, n <= 0 becomes "Illegal function call",
// critical numbers go to the critical handler, and the numbers and messages
// users see.
#include <gtest/gtest.h>

#include <atomic>

#include "errors/error_state.h"

// Raises numbers on an ErrorState and reads back which of two routes each one took. An ordinary
// number is stored in error_number and sets the flag that event_pending points to; a critical one
// is handed to on_critical and leaves nothing pending. The table tests then call critical_error
// and error_message directly to tie the error_code names to their numbers and texts. The state
// holds only a pointer to the flag, so the flag has to outlive the calls to raise_error.
TEST(ErrorState, FirstErrorOfAStatementWins)
{
    std::atomic<bool> event_pending{false};
    ErrorState errors;
    errors.event_pending = &event_pending;
    raise_error(errors, error_code::file_not_found);
    // The first error is still pending here, so the stored number must stay 53 and not become 62.
    raise_error(errors, error_code::input_past_end);
    EXPECT_EQ(errors.error_number.load(), error_code::file_not_found);
    EXPECT_TRUE(event_pending.load());
}

TEST(ErrorState, ZeroAndNegativeNumbersBecomeIllegalFunctionCall)
{
    for (std::int64_t n : {0, -1, -32768}) {
        // A new state for each number: an error left pending from the pass before would already
        // read as illegal_function_call and hide a wrong result.
        ErrorState errors;
        raise_error(errors, n);
        EXPECT_EQ(errors.error_number.load(), error_code::illegal_function_call) << n;
    }
}

TEST(ErrorState, CriticalNumbersGoToTheCriticalHandlerAndLeaveNothingPending)
{
    struct Case {
        std::int64_t number;
        const char* text;
        const char* caption;
    };
    // In the block from 502 to 518 the caption's number is the error number less 500: 502 gives
    // #2, 516 gives #16, 518 gives #18. Number 257 has the same text but #1, and 11, 259 and 260
    // carry no number at all.
    const Case cases[] = {
        {error_code::division_by_zero, "Division by zero", "Critical Error"},
        {error_code::out_of_memory, "Out of memory", "Critical Error #1"},
        {error_code::library_missing, "Cannot find dynamic library file", "Critical Error"},
        {error_code::function_missing, "Sub/Function does not exist in dynamic library", "Critical Error"},
        {error_code::out_of_memory_first, "Out of memory", "Critical Error #2"},
        {error_code::snapshot_first, "Out of memory", "Critical Error #16"},
        {error_code::out_of_memory_last, "Out of memory", "Critical Error #18"},
    };
    for (const auto& c : cases) {
        ErrorState errors;
        CriticalErrorText seen;
        // The handler has to be set before the raise. If it were not called, seen would keep its
        // default contents and the comparisons below would show it.
        errors.on_critical = [&](const CriticalErrorText& e) { seen = e; };
        raise_error(errors, c.number);
        EXPECT_EQ(seen.text, c.text) << c.number;
        EXPECT_EQ(seen.caption, c.caption) << c.number;
        EXPECT_FALSE(error_pending(errors));
    }
    // 501 and 519 lie just outside the block at either end, and critical_error answers them with
    // an empty optional.
    EXPECT_FALSE(critical_error(error_code::out_of_memory_first - 1).has_value());
    EXPECT_FALSE(critical_error(error_code::out_of_memory_last + 1).has_value());
}

// The numbers are what users and their error dialogs see, so each name is
// pinned to its number here, and everywhere else the names are used.
TEST(ErrorState, EachNamedErrorHasItsNumberAndMessage)
{
    struct Case {
        std::uint32_t code;
        std::uint32_t number;
        const char* message;
    };
    const Case cases[] = {
        {error_code::illegal_function_call, 5, "Illegal function call"},
        {error_code::bad_file_name_or_number, 52, "Bad file name or number"},
        {error_code::file_not_found, 53, "File not found"},
        {error_code::bad_file_mode, 54, "Bad file mode"},
        {error_code::file_already_open, 55, "File already open"},
        {error_code::input_past_end, 62, "Input past end of file"},
        {error_code::device_unavailable, 68, "Device unavailable"},
        {error_code::permission_denied, 70, "Permission denied"},
        {error_code::path_file_access, 75, "Path/File access error"},
        {error_code::path_not_found, 76, "Path not found"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.code, c.number) << c.message;
        EXPECT_EQ(error_message(c.code), c.message) << c.number;
    }
    const std::pair<std::uint32_t, std::uint32_t> critical[] = {
        {error_code::division_by_zero, 11},      {error_code::out_of_memory, 257},
        {error_code::library_missing, 259},      {error_code::function_missing, 260},
        {error_code::out_of_memory_first, 502},  {error_code::snapshot_first, 516},
        {error_code::snapshot_second, 517},      {error_code::out_of_memory_last, 518},
    };
    for (const auto& [code, number] : critical) EXPECT_EQ(code, number);
    // 77 has no message of its own, so the lookup falls back to the general text.
    EXPECT_EQ(error_message(77), "Unprintable error");
}
