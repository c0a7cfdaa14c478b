// The program's command line: a list and a seed become keys typed at the
// prompts, which store exactly that list's name; what cannot get there is refused.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/command_line.h"
#include "app/prompts.h"
#include "headless_bingo.h"
#include "os/typed_name.h"
#include "platform/runtime.h"

namespace {

const ListFolders folders{"/home/player/races", "/usr/lib/games/bingo"};

// Every path names a readable list unless a word in it says otherwise.
ListFound examined(const std::string& path)
{
    if (path.find("missing") != std::string::npos) return {ListKind::nothing, {}};
    if (path.find("folder") != std::string::npos) return {ListKind::folder, {}};
    if (path.find("device") != std::string::npos) return {ListKind::not_a_file, {}};
    if (path.find("locked") != std::string::npos) return {ListKind::unreadable, "Permission denied"};
    return {};
}

CommandLine parsed(const std::vector<std::string>& arguments)
{
    return parse_command_line(arguments, folders, examined);
}

struct Answers {
    Text file;
    std::int16_t seed = 0;
};

// What the program's own File and Seed prompts store when the command
// line's keys are typed at them.
Answers prompted(const Text& typed_ahead)
{
    HeadlessBingo bingo;
    bingo.rt.typed_ahead = typed_ahead;
    bingo.close_at_ms = bingo.now_ms + 1000;  // a list alone leaves the Seed prompt waiting
    open_page(bingo);
    run_step(bingo, [&bingo] { ask_prompts(bingo.rt, bingo.app); });
    return {bingo.app.objective_file_name, bingo.app.seed};
}

std::string path_from_program_folder(const std::string& stored)
{
    return (std::filesystem::path(folders.program) / stored).lexically_normal().string();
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
        {{"Mario, Luigi.txt", "12"}, "\"/home/player/races/Mario, Luigi.txt\"\r12\r"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parsed(c.arguments);
        EXPECT_FALSE(line.error) << c.typed << ": " << line.error.value_or("");
        EXPECT_EQ(line.typed_ahead, c.typed);
    }
}

// The names are the ones the File prompt's rules single out: commas, quotes
// at the start and inside, blanks, characters it keeps although they are
// control characters, and the 255 characters it holds.
TEST(CommandLine, TheFilePromptStoresExactlyTheListsName)
{
    const std::string races = "/home/player/races/";
    const std::string here = "/usr/lib/games/bingo/";
    struct Case {
        std::string list;
        std::string typed;   // what is typed before Enter
        std::string stored;  // what the prompt stores, which the program opens from its folder
    };
    const std::string kept_controls = "esc\x1b" "del\x7f" "\x01.txt";
    const std::string long_name = std::string(240, 'n') + ".txt";
    // Names whose full paths take 253 and 254 characters.
    const std::string comma_253 = std::string(253 - races.size() - 5, 'c') + ",.txt";
    const std::string comma_254 = std::string(254 - races.size() - 5, 'c') + ",.txt";
    const Case cases[] = {
        {"Mario, Luigi.txt", "\"" + races + "Mario, Luigi.txt\"", races + "Mario, Luigi.txt"},
        {",,.txt", "\"" + races + ",,.txt\"", races + ",,.txt"},
        {"say \"hi\".txt", races + "say \"hi\".txt", races + "say \"hi\".txt"},
        {"\"quoted\".txt", races + "\"quoted\".txt", races + "\"quoted\".txt"},
        {" blanks  .txt ", races + " blanks  .txt ", races + " blanks  .txt "},
        {kept_controls, races + kept_controls, races + kept_controls},
        // Typed as the characters the prompt shows: é is 82 in code page 437.
        {"Pok\xc3\xa9mon.txt", races + "Pok\x82mon.txt", races + "Pok\x82mon.txt"},
        // 255 characters with both quotes; one more leaves the closing quote off.
        {comma_253, "\"" + races + comma_253 + "\"", races + comma_253},
        {comma_254, "\"" + races + comma_254, races + comma_254},
        // Too long in full: typed from the program's folder, as the prompt takes it.
        {here + "lists/" + long_name, "lists/" + long_name, "lists/" + long_name},
        {"/usr/lib/games/" + long_name, "../" + long_name, "../" + long_name},
        {here + "\"" + long_name, "./\"" + long_name, "./\"" + long_name},
        {here + "," + long_name, "\"," + long_name + "\"", "," + long_name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const CommandLine line = parsed({c.list, "1"});
        ASSERT_FALSE(line.error) << *line.error;
        EXPECT_EQ(line.typed_ahead, c.typed + "\r1\r");
        const Answers answers = prompted(line.typed_ahead);
        EXPECT_EQ(answers.file, c.stored);
        EXPECT_EQ(answers.seed, 1);
        const std::string full = std::filesystem::path(c.list).is_absolute() ? c.list : races + c.list;
        // The program opens a typed name by its characters.
        EXPECT_EQ(path_from_program_folder(typed_name_utf8(answers.file)), full) << "the same file";
    }
}

// A name is typed as the code page 437 characters the prompt shows, so the
// player reads at the prompt what was written on the command line, on every
// system alike; the program opens the typed name by those characters.
TEST(CommandLine, NamesAreTypedAsTheCharactersThePromptShows)
{
    const std::string races = "/home/player/races/";
    struct Case {
        std::string list;   // UTF-8
        std::string typed;  // code page 437
    };
    const Case cases[] = {
        {"caf\xc3\xa9.txt", races + "caf\x82.txt"},                       // é
        {"Zo\xc3\xab Spiele/a.txt", races + "Zo\x89 Spiele/a.txt"},       // ë in a folder's name
        {"\xc3\xb1" "and\xc3\xba.txt", races + "\xa4" "and\xa3.txt"},   // ñ, ú
        {"Stra\xc3\x9f" "e.txt", races + "Stra\xe1" "e.txt"},              // ß
        {"\xc3\x87\xc3\x9c\xc2\xa0.txt", races + "\x80\x9a\xff.txt"},  // Ç, Ü and a no-break space
    };
    for (const bool bytes_open : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.list);
            const CommandLine line = parse_command_line({c.list, "1"}, folders, examined, bytes_open);
            ASSERT_FALSE(line.error) << *line.error;
            EXPECT_EQ(line.typed_ahead, c.typed + "\r1\r");
            const Answers answers = prompted(line.typed_ahead);
            EXPECT_EQ(answers.file, c.typed);
            EXPECT_EQ(typed_name_utf8(answers.file), races + c.list) << "the same file";
        }
    }
}

// A character that code page 437 lacks: Linux, which opens a typed name by
// its bytes when no file has its characters, types the bytes; Windows,
// whose names are characters, has no way to reach the file from the prompt
// and refuses the name, naming the character.
TEST(CommandLine, ANameWithACharacterThePromptLacksIsTypedAsBytesOrRefused)
{
    const std::string races = "/home/player/races/";
    const std::string cannot = "' cannot be typed at the File prompt: its name holds ";
    const std::string lacks = ", a character the prompt (code page 437) cannot show";
    struct Case {
        std::string list;
        std::string character;  // as the refusal names it
    };
    const Case cases[] = {
        {"Erd\xc5\x91s.txt", "'\xc5\x91' (U+0151)"},                // ő
        {"\xe2\x82\xac.txt", "'\xe2\x82\xac' (U+20AC)"},            // €
        {"\xe6\x97\xa5\xe6\x9c\xac.txt", "'\xe6\x97\xa5' (U+65E5)"},  // the first of two
        {"d\xf0\x9f\x8e\xb2.txt", "'\xf0\x9f\x8e\xb2' (U+1F3B2)"},    // beyond 16 bits
        {"\xe2\x98\xba.txt", "'\xe2\x98\xba' (U+263A)"},            // a glyph of a control byte
        {"caf\xe9.txt", "'\xef\xbf\xbd' (U+FFFD)"},                   // Latin-1, no UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const CommandLine as_bytes = parse_command_line({c.list, "1"}, folders, examined, true);
        ASSERT_FALSE(as_bytes.error) << *as_bytes.error;
        EXPECT_EQ(as_bytes.typed_ahead, races + c.list + "\r1\r");
        EXPECT_EQ(prompted(as_bytes.typed_ahead).file, races + c.list);

        const CommandLine refused = parse_command_line({c.list, "1"}, folders, examined, false);
        EXPECT_EQ(refused.error.value_or("(accepted)"), "list '" + c.list + cannot + c.character + lacks);
        EXPECT_TRUE(refused.typed_ahead.empty());
    }
}

// Only the name typed counts: a list in the program's folder is typed from
// there, past a character of the folders above it that the prompt lacks.
TEST(CommandLine, ACharacterOnlyInTheFoldersAboveTheProgramIsNotTyped)
{
    const ListFolders lukasz{"/home/\xc5\x81ukasz/races", "/home/\xc5\x81ukasz/races/bingo"};
    const CommandLine line = parse_command_line({"bingo/lists/a.txt", "1"}, lukasz, examined, false);
    ASSERT_FALSE(line.error) << *line.error;
    EXPECT_EQ(line.typed_ahead, "lists/a.txt\r1\r");
}

TEST(CommandLine, HelpAndVersionNeedNothingElse)
{
    EXPECT_TRUE(parsed({"--help"}).help);
    EXPECT_TRUE(parsed({"-h"}).help);
    EXPECT_TRUE(parsed({"a.txt", "-h"}).help);
    EXPECT_TRUE(parsed({"a.txt", "--version"}).version);
}

TEST(CommandLine, WhatThePromptsOrTheProgramWouldNotTakeIsRefused)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
        bool usage_error = false;
    };
    const std::string cannot = "' cannot be typed at the File prompt: ";
    const std::string unkept = cannot + "its name holds a tab or a control character that the prompt never keeps";
    const std::string too_long(300, 'x');
    const Case cases[] = {
        {{"missing.txt"}, "no list 'missing.txt' (looked for /home/player/races/missing.txt)"},
        {{"folder"}, "list 'folder' is a folder, not a file (/home/player/races/folder)"},
        {{"/dev/device"}, "list '/dev/device' is not a regular file (/dev/device)"},
        {{"locked.txt"}, "cannot read list 'locked.txt': Permission denied"},
        {{"a\tb.txt"}, "list 'a\tb.txt" + unkept},
        {{"a\rb.txt"}, "list 'a\rb.txt" + unkept},
        {{"a\bb\x1c.txt"}, "list 'a\bb\x1c.txt" + unkept},
        {{"a\"b,c.txt"}, "list 'a\"b,c.txt" + cannot +
                             "its name holds a comma, which needs quoting there, and a double quote, which would end "
                             "the quoting"},
        {{"a\\b.txt"}, "list 'a\\b.txt" + cannot + "the program reads a '\\' in a name as '/'"},
        // /srv/xxx... is 305 characters; ../../../../srv/xxx... 316.
        {{"/srv/" + too_long}, "list '/srv/" + too_long + cannot +
                                   "its name takes at least 305 characters to type, and the prompt keeps 255"},
        {{"/usr/lib/games/bingo/," + std::string(254, 'x')},
         "list '/usr/lib/games/bingo/," + std::string(254, 'x') + cannot +
             "its name takes at least 256 characters to type, and the prompt keeps 255"},
        {{"a.txt", "32768"}, "seed '32768' is not a whole number from -32768 to 32767"},
        {{"a.txt", "-40000"}, "seed '-40000' is not a whole number from -32768 to 32767"},
        {{"a.txt", "12x"}, "seed '12x' is not a whole number from -32768 to 32767"},
        {{"a.txt", ""}, "seed '' is not a whole number from -32768 to 32767"},
        {{"a.txt", "1,2"}, "seed '1,2' is not a whole number from -32768 to 32767"},
        {{"a.txt", "007"}, "seed '007' is not taken: the Seed prompt takes no leading zeros"},
        {{"a.txt", "00"}, "seed '00' is not taken: the Seed prompt takes no leading zeros"},
        {{"a.txt", "-07"}, "seed '-07' is not taken: the Seed prompt takes no leading zeros"},
        {{"a.txt", "&H0F"}, "seed '&H0F' is not taken: the Seed prompt takes no leading zeros"},
        {{"a.txt", "&o07"}, "seed '&o07' is not taken: the Seed prompt takes no leading zeros"},
        {{"a.txt", "040000"}, "seed '040000' is not a whole number from -32768 to 32767"},
        {{"a.txt", "1", "2"}, "too many arguments: at most a list and a seed", true},
        {{"-x"}, "unknown option '-x'", true},
        {{"a.txt", "-x"}, "unknown option '-x'", true},
        {{"-5", "a.txt"}, "unknown option '-5'", true},
        {{"--fullscreen", "a.txt"}, "unknown option '--fullscreen'", true},
    };
    for (const Case& c : cases) {
        const CommandLine line = parsed(c.arguments);
        EXPECT_EQ(line.error.value_or("(accepted)"), c.error);
        EXPECT_EQ(line.usage_error, c.usage_error) << c.error;
        EXPECT_TRUE(line.typed_ahead.empty()) << c.error;
    }
}

// Refusing a name is right only where typing it could not have worked: the
// program's prompts store something else for each of these.
TEST(CommandLine, RefusedNamesWouldReachThePromptAsAnotherName)
{
    const std::string races = "/home/player/races/";
    for (const std::string name : {"a\tb.txt", "a\rb.txt", "a\bb.txt", "a\x1c" "b.txt", "a\"b,c.txt"}) {
        ASSERT_TRUE(parsed({name}).error) << name;
        EXPECT_NE(prompted(races + name + "\r").file, races + name) << name;
        EXPECT_NE(prompted("\"" + races + name + "\"\r").file, races + name) << name;
    }
}

}  // namespace
