#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "app/global_keys_option.h"
#include "keyboard/entry_fields.h"
#include "os/system_file.h"
#include "os/typed_name.h"
#include "os/utf8.h"

const std::string_view bingo_usage_text =
    "Usage: bingo [LIST [SEED]]\n"
    "\n"
    "Deals a 5 by 5 bingo card of video-game objectives from the objective list\n"
    "LIST for the whole-number SEED; the same list and seed always deal the same\n"
    "card. Without arguments the program asks for both at its prompts, where a\n"
    "list is named relative to the program's folder (lists/puzzle.txt). Given\n"
    "here, LIST is taken relative to the current directory and typed at the\n"
    "File prompt (in double quotes when its name holds a comma); with SEED\n"
    "(-32768 to 32767 without leading zeros, or &H hexadecimal, &O octal) the\n"
    "program goes on to the title screen by itself. A LIST that is not a\n"
    "readable file, or that the prompt cannot hold (more than 255 characters\n"
    "even from the program's folder, a tab or a control character, a comma\n"
    "together with a double quote; on Windows a letter or sign that the\n"
    "prompt's code page 437 lacks), is refused before the window opens.\n"
    "\n"
    "  -h, --help  print this help and exit\n"
    "  --version   print the version and exit\n"
    "\n"
    "Exit status: 0 when the program ends, 1 after a critical error or when the\n"
    "X display goes away, 2 for a bad command line, 100 when the window cannot\n"
    "be made (on Linux: no X display).\n";

namespace {

// --help or --version: nothing else on the line matters.
CommandLine asking(bool CommandLine::*request)
{
    CommandLine line;
    line.*request = true;
    return line;
}

CommandLine refused(std::string why, bool usage_error = false)
{
    CommandLine line;
    line.error = std::move(why);
    line.usage_error = usage_error;
    return line;
}

// Paths from and to names in UTF-8 (on Linux, the system's bytes as they
// are), whatever the system's narrow encoding.
std::filesystem::path path_of(const std::string& name)
{
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string name_of(const std::filesystem::path& path)
{
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

// The list's path as the prompt shows it: absolute, without "." and "..".
std::string resolved(const std::string& list, const std::string& start_folder)
{
    const std::filesystem::path path = path_of(list);
    if (path.is_absolute() || start_folder.empty()) return name_of(path.lexically_normal());
    return name_of((path_of(start_folder) / path).lexically_normal());
}

// The names that reach the list from the File prompt, the one the user
// knows first. The prompt takes names from the program's folder, so the
// path from there may be short enough where the full one is not. (The
// program's folder has no symbolic links in it, so its ".." steps lead
// where the full path does.)
std::vector<std::string> names_for_prompt(const std::string& list, const std::string& program_folder)
{
    std::vector<std::string> names{list};
    if (program_folder.empty()) return names;
    std::string relative = name_of(path_of(list).lexically_relative(path_of(program_folder)));
    if (relative.empty()) return names;
    // Plainly typed, a quote first would open quoting.
    if (relative.starts_with('"')) relative.insert(0, "./");
    names.push_back(std::move(relative));
    return names;
}

std::string list_refusal(const ListFound& found, const std::string& operand, const std::string& path)
{
    switch (found.kind) {
    case ListKind::nothing: return "no list '" + operand + "' (looked for " + path + ")";
    case ListKind::folder: return "list '" + operand + "' is a folder, not a file (" + path + ")";
    case ListKind::not_a_file: return "list '" + operand + "' is not a regular file (" + path + ")";
    case ListKind::unreadable: return "cannot read list '" + operand + "': " + found.why;
    case ListKind::readable_file: break;
    }
    return {};
}

// Why a name for the list cannot be used at the File prompt.
struct NameProblem {
    bool backslash = false;  // the program opens another path than the name
    char32_t missing = 0;    // a character the prompt cannot show
    TextTyping typing = TextTyping::fits;
};

// "'ő' (U+0151)": the character and its number, which tell it apart from
// the letters it resembles.
std::string named_character(char32_t character)
{
    std::string name = "'";
    append_utf8(name, character);
    std::array<char, 16> number{};
    std::snprintf(number.data(), number.size(), "U+%04X", static_cast<unsigned>(character));
    return name + "' (" + number.data() + ")";
}

std::string name_refusal(const NameProblem& problem, std::size_t shortest)
{
    if (problem.backslash) return "the program reads a '\\' in a name as '/'";
    if (problem.missing != 0) {
        return "its name holds " + named_character(problem.missing) + ", a character the prompt (code page 437) cannot show";
    }
    switch (problem.typing) {
    case TextTyping::unkept_character: return "its name holds a tab or a control character that the prompt never keeps";
    case TextTyping::comma_and_quote:
        return "its name holds a comma, which needs quoting there, and a double quote, which would end the quoting";
    case TextTyping::leading_quote: return "its name starts with a double quote, which opens quoting there";
    case TextTyping::too_long:
        return "its name takes at least " + std::to_string(shortest) + " characters to type, and the prompt keeps " +
               std::to_string(entry_longest);
    case TextTyping::fits: break;
    }
    return {};
}

// The keys that type the list at the File prompt so that it stores a name
// the program opens as the list, or why there are none: the problem of the
// full path, the name the user knows.
std::optional<std::string> type_list(CommandLine& line, const std::string& operand, const std::string& list,
                                     const std::string& program_folder, bool bytes_open_typed_names)
{
    std::optional<NameProblem> first;
    std::size_t shortest = std::string::npos;
    for (const std::string& name : names_for_prompt(list, program_folder)) {
        NameProblem problem;
        // The prompt keeps code page 437: a name is typed as the characters
        // it shows. One that the code page cannot show is typed as its bytes
        // where the system opens a typed name by its bytes too (Linux).
        const NameAtPrompt at_prompt = name_at_prompt(name);
        const bool as_bytes = at_prompt.missing != 0 && bytes_open_typed_names;
        // A backslash the system reads as a separator leads to another file.
        if (name.find('\\') != std::string::npos && system_file_path(name) != name) {
            problem.backslash = true;
        } else if (at_prompt.missing != 0 && !as_bytes) {
            problem.missing = at_prompt.missing;
        } else {
            const TextKeys typed = entry_keys_for_text(as_bytes ? name : at_prompt.bytes);
            if (typed.typing == TextTyping::fits) {
                line.typed_ahead = typed.keys + "\r";
                return std::nullopt;
            }
            problem.typing = typed.typing;
            if (typed.typing == TextTyping::too_long) shortest = std::min(shortest, typed.keys.size());
        }
        if (!first) first = problem;
    }
    return "list '" + operand + "' cannot be typed at the File prompt: " + name_refusal(*first, shortest);
}

// The prompt takes a seed when the whole text is one field that reads as a
// 16-bit integer; the same text then types into it unchanged.
bool seed_accepted(const std::string& seed)
{
    const std::optional<std::vector<Text>> fields = entry_split_fields(seed, 1);
    return fields && !seed.empty() && entry_integer16(fields->front()).has_value();
}

// The seed with the zeros before its digits taken out (after "-", "&H" or
// "&O"), leaving a single decimal 0.
std::string without_leading_zeros(const std::string& seed)
{
    const bool based = seed.starts_with('&');
    const std::size_t prefix = based ? std::min<std::size_t>(2, seed.size()) : (seed.starts_with('-') ? 1 : 0);
    std::size_t digits = prefix;
    while (digits < seed.size() && seed[digits] == '0' && (based || digits + 1 < seed.size())) ++digits;
    return seed.substr(0, prefix) + seed.substr(digits);
}

std::string seed_refusal(const std::string& seed)
{
    const std::string shorter = without_leading_zeros(seed);
    if (shorter != seed && seed_accepted(shorter)) {
        return "seed '" + seed + "' is not taken: the Seed prompt takes no leading zeros";
    }
    return "seed '" + seed + "' is not a whole number from -32768 to 32767";
}

// In the seed's place a dash before a digit makes a negative number, which
// the seed's own check judges; anything else with a dash is an option.
bool is_option(const std::string& argument, std::size_t operands_before)
{
    if (argument.size() < 2 || !argument.starts_with('-')) return false;
    return operands_before != 1 || std::isdigit(static_cast<unsigned char>(argument[1])) == 0;
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& arguments, const ListFolders& folders,
                               ListFound (*examine_list)(const std::string& path), bool bytes_open_typed_names)
{
    // The player's global keys (app/global_keys_option.h).
    const GlobalKeysArguments global_keys = take_global_keys_option(arguments);
    std::vector<std::string> operands;
    bool operands_only = false;
    for (const std::string& argument : global_keys.rest) {
        if (!operands_only && argument == "--") {
            operands_only = true;
        } else if (!operands_only && (argument == "--help" || argument == "-h")) {
            return asking(&CommandLine::help);
        } else if (!operands_only && argument == "--version") {
            return asking(&CommandLine::version);
        } else if (!operands_only && is_option(argument, operands.size())) {
            return refused("unknown option '" + argument + "'", true);
        } else {
            operands.push_back(argument);
        }
    }
    if (global_keys.option.error) return refused(*global_keys.option.error, true);
    if (operands.size() > 2) return refused("too many arguments: at most a list and a seed", true);
    CommandLine line;
    line.global_keys = global_keys.option.keys;
    if (operands.empty()) return line;
    const std::string list = resolved(operands[0], folders.start);
    const ListFound found = examine_list(list);
    if (found.kind != ListKind::readable_file) return refused(list_refusal(found, operands[0], list));
    if (std::optional<std::string> why = type_list(line, operands[0], list, folders.program, bytes_open_typed_names)) {
        return refused(std::move(*why));
    }
    if (operands.size() == 2) {
        if (!seed_accepted(operands[1])) return refused(seed_refusal(operands[1]));
        line.typed_ahead += operands[1] + "\r";
    }
    return line;
}
