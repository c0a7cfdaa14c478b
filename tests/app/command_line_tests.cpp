// The program's command line: a list and a seed become keys typed at the
// prompts, relative lists are taken from where the user started, bad ones refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/command_line.h"

namespace {

bool exists_unless_missing(const std::string& path) { return path.find("missing") == std::string::npos; }

// The resolved list is written the system's way: with backslashes on Windows.
std::string in_system_form(std::string expected)
{
    std::replace(expected.begin(), expected.end(), '/', static_cast<char>(std::filesystem::path::preferred_separator));
    return expected;
}

CommandLine parsed(const std::vector<std::string>& arguments)
{
    return parse_command_line(arguments, "/home/player/races", exists_unless_missing);
}

TEST(CommandLine, ListAndSeedAreTypedAtThePrompts)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string typed;
    };
    const Case cases[] = {
        {{}, ""},
        {{"mine.txt"}, "/home/player/races/mine.txt\r"},
        {{"/srv/lists/a.txt", "7"}, "/srv/lists/a.txt\r7\r"},
        {{"sub/a.txt", "-32768"}, "/home/player/races/sub/a.txt\r-32768\r"},
        {{"../lists/./a.txt"}, "/home/player/lists/a.txt\r"},
        {{"a.txt", "&HFFFF"}, "/home/player/races/a.txt\r&HFFFF\r"},
        {{"--", "-odd name.txt", "-5"}, "/home/player/races/-odd name.txt\r-5\r"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parsed(c.arguments);
        EXPECT_FALSE(line.error) << c.typed << ": " << line.error.value_or("");
        EXPECT_EQ(line.typed_ahead, in_system_form(c.typed));
    }
}

TEST(CommandLine, HelpAndVersionNeedNothingElse)
{
    EXPECT_TRUE(parsed({"--help"}).help);
    EXPECT_TRUE(parsed({"a.txt", "--version"}).version);
}

TEST(CommandLine, WhatThePromptsWouldNotTakeIsRefused)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const Case cases[] = {
        {{"missing.txt"}, "no list 'missing.txt' (looked for /home/player/races/missing.txt)"},
        {{"a.txt", "32768"}, "seed '32768' is not a whole number from -32768 to 32767"},
        {{"a.txt", "12x"}, "seed '12x' is not a whole number from -32768 to 32767"},
        {{"a.txt", ""}, "seed '' is not a whole number from -32768 to 32767"},
        {{"a.txt", "1,2"}, "seed '1,2' is not a whole number from -32768 to 32767"},
        {{"a.txt", "1", "2"}, "too many arguments: at most a list and a seed"},
        {{"-x"}, "unknown option '-x'"},
        {{"--fullscreen", "a.txt"}, "unknown option '--fullscreen'"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parsed(c.arguments);
        EXPECT_EQ(line.error.value_or("(accepted)"), in_system_form(c.error));
        EXPECT_TRUE(line.typed_ahead.empty());
    }
}

}  // namespace
