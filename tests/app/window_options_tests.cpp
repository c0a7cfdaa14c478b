// The window options of the command line: --scale N and --on-top taken out
// of the arguments wherever they stand before "--", the rest left in order,
// and each value or repetition the program refuses named in one line.

#include <gtest/gtest.h>

#include "app/window_options.h"

namespace {

using Arguments = std::vector<std::string>;

// Runs each argument list through take_window_options and compares both choices and the remaining
// arguments. A scale of 0 stands for an option that was not given, which is why 0 is no valid
// value on the command line.
TEST(WindowOptions, TakesTheOptionsAndLeavesTheRestInOrder)
{
    struct Case {
        Arguments arguments;
        int scale;
        bool on_top;
        Arguments rest;
    };
    // The value may follow as its own argument or after an equals sign, and neither form may leave
    // a trace in the rest. The "--" itself stays in the rest, so whoever reads the operands next
    // still sees where options end.
    const Case cases[] = {
        {{}, 0, false, {}},
        {{"lists/a.txt", "7"}, 0, false, {"lists/a.txt", "7"}},
        {{"--scale", "1"}, 1, false, {}},
        {{"--scale", "3", "lists/a.txt", "7"}, 3, false, {"lists/a.txt", "7"}},
        {{"lists/a.txt", "--scale", "8", "7"}, 8, false, {"lists/a.txt", "7"}},
        {{"lists/a.txt", "7", "--scale=2"}, 2, false, {"lists/a.txt", "7"}},
        {{"--on-top"}, 0, true, {}},
        {{"--on-top", "--scale", "4", "-5"}, 4, true, {"-5"}},
        {{"lists/a.txt", "-7", "--on-top"}, 0, true, {"lists/a.txt", "-7"}},
        // Other options are the rest's to judge.
        {{"--help", "--scale", "2"}, 2, false, {"--help"}},
        {{"--scales", "2"}, 0, false, {"--scales", "2"}},
        // After "--" everything is an operand, a list named like an option too.
        {{"--scale", "2", "--", "--on-top", "--scale"}, 2, false, {"--", "--on-top", "--scale"}},
        {{"--", "--scale", "9"}, 0, false, {"--", "--scale", "9"}},
    };
    for (const Case& c : cases) {
        const WindowOptions options = take_window_options(c.arguments);
        // The cases share the same assertions, so the printed arguments are what tells a failing
        // one apart.
        const std::string line = testing::PrintToString(c.arguments);
        // gtest evaluates the streamed message only when the check fails, so the error is
        // dereferenced only when there is one.
        EXPECT_FALSE(options.error) << line << ": " << *options.error;
        EXPECT_EQ(options.choice.scale, c.scale) << line;
        EXPECT_EQ(options.choice.on_top, c.on_top) << line;
        EXPECT_EQ(options.rest, c.rest) << line;
    }
}

// Covers three kinds of refusal: a value outside 1 to 8 or not a whole number, a missing value,
// and an option given twice.
TEST(WindowOptions, RefusesWhatTheyCannotTakeInALineThatNamesIt)
{
    struct Case {
        Arguments arguments;
        std::string error;
    };
    // Whatever follows --scale is taken as its value, even a file name, and quoted in the message.
    // A value counts as missing only when the arguments end there; "--scale=" has an empty one.
    // Repeating the same value is refused as well.
    const Case cases[] = {
        {{"--scale", "0"}, "--scale takes a whole number from 1 to 8, not '0'"},
        {{"--scale", "9"}, "--scale takes a whole number from 1 to 8, not '9'"},
        {{"--scale", "x"}, "--scale takes a whole number from 1 to 8, not 'x'"},
        {{"--scale", "-2"}, "--scale takes a whole number from 1 to 8, not '-2'"},
        {{"--scale", "2.5"}, "--scale takes a whole number from 1 to 8, not '2.5'"},
        {{"--scale", "10"}, "--scale takes a whole number from 1 to 8, not '10'"},
        {{"--scale", ""}, "--scale takes a whole number from 1 to 8, not ''"},
        {{"--scale="}, "--scale takes a whole number from 1 to 8, not ''"},
        {{"--scale=0"}, "--scale takes a whole number from 1 to 8, not '0'"},
        {{"--scale", "lists/a.txt", "7"}, "--scale takes a whole number from 1 to 8, not 'lists/a.txt'"},
        {{"lists/a.txt", "--scale"}, "--scale needs a number from 1 to 8"},
        {{"--scale", "2", "--scale", "2"}, "--scale is given more than once"},
        {{"--scale=2", "lists/a.txt", "--scale", "3"}, "--scale is given more than once"},
        {{"--on-top", "--on-top"}, "--on-top is given more than once"},
        // The first mistake is the one named.
        {{"--scale", "0", "--on-top", "--on-top"}, "--scale takes a whole number from 1 to 8, not '0'"},
    };
    for (const Case& c : cases) {
        const WindowOptions options = take_window_options(c.arguments);
        // Must be an ASSERT: it leaves the test when no error is set, before the lines below
        // dereference it.
        ASSERT_TRUE(options.error) << testing::PrintToString(c.arguments);
        EXPECT_EQ(*options.error, c.error);
        // The refused value is quoted in the message, but the whole must still print as a single
        // line.
        EXPECT_EQ(options.error->find('\n'), std::string::npos) << "one line";
    }
}

TEST(WindowOptions, HelpShowsBothOptionsAndAnExampleLine)
{
    const std::string help(window_options_usage_text);
    EXPECT_NE(help.find("--scale N"), std::string::npos);
    EXPECT_NE(help.find("--on-top"), std::string::npos);
    // The blank at the end of the searched text requires the example to go on after the options.
    EXPECT_NE(help.find("bingo --scale 2 --on-top "), std::string::npos);
}

}  // namespace
