// --global-keys: the lists taken and the keys they give each action, the
// lists refused with the mistake named, and the option taken out of the
// command line in either form.
#include <gtest/gtest.h>

#include <sstream>

#include "app/command_line.h"
#include "app/global_keys_option.h"

namespace {

// Checks the option in layers: parse_global_keys on a bare list, take_global_keys_option on the
// arguments, then parse_command_line as a whole, and last the help text. A key set is indexed by
// action, 0 up, 1 down, 2 left, 3 right, 4 space and 5 enter, and the tests rely on these numbers.
// Expected keys come from find_named_key and default_global_keys, so results are compared with the
// program's own tables and not with codes written out here.
struct Taken {
    const char* list;
    std::vector<std::pair<std::size_t, const char*>> chosen;  // action index, key name
};

TEST(GlobalKeysOption, ListsTakenGiveTheirKeysAndLeaveTheOthers)
{
    const Taken cases[] = {
        {"space=f9,enter=f10", {{4, "f9"}, {5, "f10"}}},
        {"SPACE=F9", {{4, "f9"}}},
        {"up=w,down=s,left=a,right=d,space=j,enter=k",
         {{0, "w"}, {1, "s"}, {2, "a"}, {3, "d"}, {4, "j"}, {5, "k"}}},
        {"up=kp8,down=kp2,left=kp4,right=kp6", {{0, "kp8"}, {1, "kp2"}, {2, "kp4"}, {3, "kp6"}}},
        // The keys of two actions swapped: no key is shared at the end.
        {"space=kpdecimal,enter=kp3", {{4, "kpperiod"}, {5, "kp3"}}},
        {"enter=Enter", {{5, "enter"}}},
    };
    for (const Taken& c : cases) {
        SCOPED_TRACE(c.list);
        const GlobalKeysOption option = parse_global_keys(c.list);
        // The message is streamed only when the assertion fails, which is when error holds a text
        // to dereference. ASSERT leaves the whole test, so the rows after a failure do not run.
        ASSERT_FALSE(option.error) << *option.error;
        // Starting from the defaults checks that actions the list does not name keep their keys:
        // for space=f9,enter=f10 only entries 4 and 5 may differ.
        GlobalKeySet expected = default_global_keys();
        // The lookup is dereferenced unchecked, so a name in the cases above must exist in the key
        // table.
        for (const auto& [action, name] : c.chosen) expected[action] = *find_named_key(name);
        EXPECT_EQ(option.keys, expected);
    }
}

TEST(GlobalKeysOption, ListsRefusedNameTheMistake)
{
    // Clashes are judged with the defaults included: space=up names one action but meets the
    // default key of up, and up=KP3 meets the default key of space. The message gives the two in
    // action order, up before space, whichever of them the list named.
    const std::pair<const char*, const char*> cases[] = {
        {"", "needs a list"},
        {"space", "'space' is not ACTION=KEY"},
        {"space=", "'space=' is not ACTION=KEY"},
        {"=f9", "'=f9' is not ACTION=KEY"},
        {"space=f9,", "'' is not ACTION=KEY"},
        {"space=f9=f10", "'space=f9=f10' is not ACTION=KEY"},
        {"jump=f9", "no action 'jump'"},
        {"space=f99", "no key named 'f99'"},
        {"space=f9,Space=f10", "'space' is given twice"},
        {"space=f9,enter=F9", "one key for both space and enter"},
        {"space=up", "one key for both up and space"},
        {"up=KP3", "one key for both up and space"},
    };
    for (const auto& [list, mistake] : cases) {
        SCOPED_TRACE(list);
        const GlobalKeysOption option = parse_global_keys(list);
        // Has to come before the checks below, which dereference error.
        ASSERT_TRUE(option.error);
        EXPECT_NE(option.error->find(mistake), std::string::npos) << *option.error;
        EXPECT_TRUE(option.error->starts_with("--global-keys: ")) << *option.error;
        EXPECT_EQ(option.error->find('\n'), std::string::npos) << "one line";
    }
}

TEST(GlobalKeysOption, IsTakenOutOfTheCommandLineInEitherForm)
{
    using Arguments = std::vector<std::string>;
    // Each row chooses f9 for space and nothing for enter, so the same two key checks fit them
    // all. In the last row the -- itself stays in the rest, and the enter=f10 behind it must not
    // reach the keys.
    const std::pair<Arguments, Arguments> cases[] = {
        {{"--global-keys", "space=f9", "list.txt", "7"}, {"list.txt", "7"}},
        {{"list.txt", "--global-keys=space=f9"}, {"list.txt"}},
        // After "--" it is an operand.
        {{"--global-keys=space=f9", "--", "--global-keys=enter=f10"}, {"--", "--global-keys=enter=f10"}},
    };
    for (const auto& [arguments, rest] : cases) {
        const GlobalKeysArguments taken = take_global_keys_option(arguments);
        ASSERT_FALSE(taken.option.error) << *taken.option.error;
        EXPECT_EQ(taken.rest, rest);
        EXPECT_EQ(taken.option.keys[4], *find_named_key("f9"));
        EXPECT_EQ(taken.option.keys[5], default_global_keys()[5]);
    }
    // The second row mixes the two forms, so a repeat has to be noticed across both of them.
    const std::pair<Arguments, const char*> refused[] = {
        {{"--global-keys"}, "needs a list"},
        {{"--global-keys=space=f9", "--global-keys", "enter=f10"}, "given twice"},
        {{"--global-keys=space=nope"}, "no key named 'nope'"},
    };
    for (const auto& [arguments, mistake] : refused) {
        const GlobalKeysArguments taken = take_global_keys_option(arguments);
        ASSERT_TRUE(taken.option.error);
        EXPECT_NE(taken.option.error->find(mistake), std::string::npos) << *taken.option.error;
    }
}

TEST(GlobalKeysOption, TheCommandLineCarriesTheKeysAndRefusesBadOnesAsUsage)
{
    // Stands in for the list lookup with an empty result whatever it is asked, so these parses
    // depend on their arguments.
    const auto no_list = [](const std::string&) { return ListFound{}; };
    const CommandLine chosen = parse_command_line({"--global-keys", "space=f9,enter=f10"}, {}, no_list);
    ASSERT_FALSE(chosen.error) << *chosen.error;
    EXPECT_EQ(chosen.global_keys[4], *find_named_key("f9"));
    EXPECT_EQ(chosen.global_keys[5], *find_named_key("f10"));
    EXPECT_EQ(parse_command_line({}, {}, no_list).global_keys, default_global_keys());
    const CommandLine bad = parse_command_line({"--global-keys=space=f9,space=f10"}, {}, no_list);
    ASSERT_TRUE(bad.error);
    EXPECT_TRUE(bad.usage_error);
    // A bad list must not keep --help from being seen; whether an error is reported as well is not
    // checked here.
    EXPECT_TRUE(parse_command_line({"--global-keys=bad", "--help"}, {}, no_list).help);
}

TEST(GlobalKeysOption, HelpListsEveryKeyName)
{
    const std::string help = global_keys_help_text();
    EXPECT_NE(help.find("--global-keys space=f9,enter=f10"), std::string::npos);
    const std::string heading = "Key names (any case):\n";
    const std::size_t names_start = help.find(heading);
    ASSERT_NE(names_start, std::string::npos);
    // Splits everything after the heading at whitespace, so line breaks and padding do not matter.
    // The names must be the last thing in the text, since a word after them would count as one
    // name too many.
    std::istringstream listed(help.substr(names_start + heading.size()));
    std::vector<std::string> names;
    for (std::string name; listed >> name;) names.push_back(name);
    std::vector<std::string> expected;
    for (const NamedKey& row : named_keys()) expected.emplace_back(row.name);
    EXPECT_EQ(names, expected);
    std::size_t start = 0;
    // Measures each line up to its newline, which is not counted. Text after the last newline
    // would not be measured.
    for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
        EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
    }
}

}  // namespace
