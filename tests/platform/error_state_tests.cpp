// The error rules: first error wins, n <= 0 becomes 5, critical numbers go to
// the critical handler, and the exact dialog texts.
#include <gtest/gtest.h>

#include "platform/error_state.h"
#include "platform/lifecycle.h"

// Raises errors on a fresh ErrorState and checks where each ends up: an ordinary number stays
// pending in error_number, while a critical one goes to on_critical and leaves nothing pending.
// The texts shown for both kinds are compared word for word.
TEST(ErrorState, FirstErrorOfAStatementWins)
{
    // With a lifecycle attached, raising an error also marks an event as pending there.
    Lifecycle life;
    ErrorState errors;
    errors.lifecycle = &life;
    raise_error(errors, 53);
    raise_error(errors, 62);
    EXPECT_EQ(errors.error_number.load(), 53u);
    EXPECT_TRUE(life.event_pending.load());
}

TEST(ErrorState, ZeroAndNegativeNumbersBecomeIllegalFunctionCall)
{
    for (std::int64_t n : {0, -1, -32768}) {
        // A new state for each number: the first error wins, so a shared one would keep the 5 from
        // 0 and hide what -1 gives.
        ErrorState errors;
        raise_error(errors, n);
        EXPECT_EQ(errors.error_number.load(), 5u) << n;
    }
}

TEST(ErrorState, CriticalNumbersGoToTheCriticalHandlerAndLeaveNothingPending)
{
    struct Case {
        std::int64_t number;
        const char* text;
        const char* caption;
    };
    const Case cases[] = {
        {11, "Division by zero", "Critical Error"},
        {257, "Out of memory", "Critical Error #1"},
        {259, "Cannot find dynamic library file", "Critical Error"},
        {260, "Sub/Function does not exist in dynamic library", "Critical Error"},
        {502, "Out of memory", "Critical Error #2"},
        {516, "Out of memory", "Critical Error #16"},
        {518, "Out of memory", "Critical Error #18"},
    };
    for (const auto& c : cases) {
        ErrorState errors;
        CriticalError seen;
        // The handler runs inside raise_error, so seen is filled before the checks below.
        errors.on_critical = [&](const CriticalError& e) { seen = e; };
        raise_error(errors, c.number);
        EXPECT_EQ(seen.text, c.text) << c.number;
        EXPECT_EQ(seen.caption, c.caption) << c.number;
        EXPECT_FALSE(error_pending(errors));
    }
    // 501 and 519 lie just outside the critical numbers 502 and 518 above.
    EXPECT_FALSE(critical_error(501).has_value());
    EXPECT_FALSE(critical_error(519).has_value());
}

TEST(ErrorState, DialogTextsAreExact)
{
    EXPECT_EQ(error_dialog_body(120, 53), "Line:120\nFile not found\nContinue?");
    EXPECT_EQ(error_dialog_caption(53), "Unhandled Error #53");
    // 77 has no message of its own: the body falls back to a general text, and the caption still
    // shows the number.
    EXPECT_EQ(error_dialog_body(7, 77), "Line:7\nUnprintable error\nContinue?");
    EXPECT_EQ(error_dialog_caption(77), "Unhandled Error #77");
    EXPECT_EQ(error_message(5), "Illegal function call");
    EXPECT_EQ(error_message(75), "Path/File access error");
}
