/*
 * Takes the --global-keys option out of the arguments and turns its ACTION=KEY pairs into a key
 * set. take_global_keys_option walks the arguments, gives the list to parse_global_keys and
 * collects everything else for the next parser. Mistakes travel back as text in the option's error
 * field, and parsing a list stops at the first one.
 */
#include "app/global_keys_option.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view option_name = "--global-keys";

std::string lower_case(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The position found in global_action_names also indexes a GlobalKeySet, so both must keep the
// same order: "Down" gives 1.
std::optional<std::size_t> action_of(std::string_view name)
{
    const auto found = std::ranges::find(global_action_names, lower_case(name));
    if (found == global_action_names.end()) return std::nullopt;
    return static_cast<std::size_t>(found - global_action_names.begin());
}

// Empty parts are kept, so "a,,b" gives three parts and an empty text gives one. For the last part
// end is npos, and substr cuts the oversized count at the end of the text. The parts are views
// into list and must not outlive its characters.
std::vector<std::string_view> split(std::string_view list, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = list.find(separator, start);
        parts.push_back(list.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

GlobalKeysOption refused(std::string why)
{
    GlobalKeysOption option;
    option.error = std::string(option_name) + ": " + std::move(why);
    return option;
}

// The first key that two actions share, as a mistake, or nothing.
std::optional<std::string> shared_key(const GlobalKeySet& keys)
{
    for (std::size_t a = 0; a < keys.size(); ++a) {
        for (std::size_t b = a + 1; b < keys.size(); ++b) {
            if (keys[a] == keys[b]) {
                return "one key for both " + std::string(global_action_names[a]) + " and " +
                       std::string(global_action_names[b]) + "; each action needs a key of its own";
            }
        }
    }
    return std::nullopt;
}

}  // namespace

GlobalKeysOption parse_global_keys(std::string_view list)
{
    if (list.empty()) return refused("needs a list such as space=f9,enter=f10");
    GlobalKeysOption option;
    std::array<bool, global_action_count> chosen{};
    for (std::string_view pair : split(list, ',')) {
        const std::vector<std::string_view> sides = split(pair, '=');
        // "up=a=b" splits into three sides and is refused, as are "up", "=f9" and the empty pair
        // after a trailing comma.
        if (sides.size() != 2 || sides[0].empty() || sides[1].empty()) {
            return refused("'" + std::string(pair) + "' is not ACTION=KEY");
        }
        const std::optional<std::size_t> action = action_of(sides[0]);
        if (!action) return refused("no action '" + std::string(sides[0]) + "' (up, down, left, right, space, enter)");
        if (chosen[*action]) return refused("'" + std::string(global_action_names[*action]) + "' is given twice");
        const PhysicalKey* key = find_named_key(sides[1]);
        if (key == nullptr) return refused("no key named '" + std::string(sides[1]) + "' (bingo --help lists them)");
        chosen[*action] = true;
        option.keys[*action] = *key;
    }
    // Checked only once all pairs are in, so that the swap "up=down,down=up" passes although its
    // first pair alone would clash. It also catches a chosen key that an action not named in the
    // list still holds.
    if (std::optional<std::string> why = shared_key(option.keys)) return refused(std::move(*why));
    return option;
}

// The rest of the line is kept even after a mistake, so that --help there
// still helps.
GlobalKeysArguments take_global_keys_option(const std::vector<std::string>& arguments)
{
    GlobalKeysArguments taken;
    bool given = false;
    // The first mistake stays: once an error is stored, later results are dropped, while a good
    // list can still be replaced by the error for a second one.
    const auto note = [&taken](GlobalKeysOption option) {
        if (!taken.option.error) taken.option = std::move(option);
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            // The "--" itself is copied too, because the command-line parser needs it to read what
            // follows as operands.
            taken.rest.insert(taken.rest.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i), arguments.end());
            break;
        }
        std::optional<std::string_view> list;
        if (argument == option_name && i + 1 < arguments.size()) {
            // The next argument is consumed as the list whatever it looks like, and the increment
            // keeps it out of rest.
            list = arguments[++i];
        } else if (argument == option_name) {
            list = "";  // nothing follows
        } else if (argument.starts_with(std::string(option_name) + "=")) {
            list = std::string_view(argument).substr(option_name.size() + 1);
        }
        if (!list) {
            taken.rest.push_back(argument);
        } else if (given) {
            note(refused("given twice; name every key in one list"));
        } else {
            given = true;
            note(parse_global_keys(*list));
        }
    }
    return taken;
}

std::string global_keys_help_text()
{
    std::string text =
        "  --global-keys up=KEY,down=KEY,left=KEY,right=KEY,space=KEY,enter=KEY\n"
        "              the keys the card follows with global keys on (any of the\n"
        "              six; the others keep the arrows, keypad 3 for Space and the\n"
        "              keypad's period for Enter). They still reach the program\n"
        "              that has the focus: choose keys your game ignores. Without\n"
        "              a keypad: --global-keys space=f9,enter=f10\n"
        "\n"
        "Key names (any case):\n";
    std::string line = " ";
    for (const NamedKey& row : named_keys()) {
        // The 1 counts the space before the name; a name that would take the line past 78
        // characters starts a new one.
        if (line.size() + 1 + row.name.size() > 78) {
            text += line + "\n";
            line = " ";
        }
        line += " " + std::string(row.name);
    }
    return text + line + "\n";
}
