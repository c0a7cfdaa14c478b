#include "app/command_line.h"

#include <filesystem>

#include "platform/entry_fields.h"

const std::string_view bingo_usage_text =
    "Usage: bingo [LIST [SEED]]\n"
    "\n"
    "Deals a 5 by 5 bingo card of video-game objectives from the objective list\n"
    "LIST for the whole-number SEED; the same list and seed always deal the same\n"
    "card. Without arguments the program asks for both at its prompts, where a\n"
    "list is named relative to the program's folder (lists/puzzle.txt). Given\n"
    "here, LIST is taken relative to the current directory and typed at the\n"
    "File prompt; with SEED (-32768 to 32767, or &H hexadecimal, &O octal) the\n"
    "program goes on to the title screen by itself.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Exit status: 0 when the program ends, 1 after a critical error, 2 for a bad\n"
    "command line, 100 when SDL cannot start (no X display).\n";

namespace {

// --help or --version: nothing else on the line matters.
CommandLine asking(bool CommandLine::*request)
{
    CommandLine line;
    line.*request = true;
    return line;
}

CommandLine refused(std::string why)
{
    CommandLine line;
    line.error = std::move(why);
    return line;
}

// The list's path as the prompt shows it: absolute, without "." and "..".
std::string resolved(const std::string& list, const std::string& start_folder)
{
    const std::filesystem::path path(list);
    if (path.is_absolute() || start_folder.empty()) return path.lexically_normal().string();
    return (std::filesystem::path(start_folder) / path).lexically_normal().string();
}

// The prompt takes a seed when the whole text is one field that reads as a
// 16-bit integer; the same text then types into it unchanged.
bool seed_accepted(const std::string& seed)
{
    const std::optional<std::vector<Text>> fields = entry_split_fields(seed, 1);
    return fields && !seed.empty() && entry_integer16(fields->front()).has_value();
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& arguments, const std::string& start_folder,
                               bool (*list_exists)(const std::string& path))
{
    std::vector<std::string> operands;
    bool operands_only = false;
    for (const std::string& argument : arguments) {
        if (!operands_only && argument == "--") {
            operands_only = true;
        } else if (!operands_only && argument == "--help") {
            return asking(&CommandLine::help);
        } else if (!operands_only && argument == "--version") {
            return asking(&CommandLine::version);
        } else if (!operands_only && argument.size() > 1 && argument.starts_with('-') &&
                   !(operands.size() == 1 && seed_accepted(argument))) {
            // A negative seed is an operand; anything else with a dash is an option.
            return refused("unknown option '" + argument + "'");
        } else {
            operands.push_back(argument);
        }
    }
    if (operands.size() > 2) return refused("too many arguments: at most a list and a seed");
    CommandLine line;
    if (operands.empty()) return line;
    const std::string list = resolved(operands[0], start_folder);
    if (!list_exists(list)) return refused("no list '" + operands[0] + "' (looked for " + list + ")");
    line.typed_ahead = list + "\r";
    if (operands.size() == 2) {
        if (!seed_accepted(operands[1])) {
            return refused("seed '" + operands[1] + "' is not a whole number from -32768 to 32767");
        }
        line.typed_ahead += operands[1] + "\r";
    }
    return line;
}
