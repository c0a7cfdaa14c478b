#pragma once
// The program's command line: bingo [LIST [SEED]], --help, --version. A list
// and a seed given here are typed at the two prompts for the user, so a race
// can be started from a script or a desktop shortcut.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "values/text.h"

struct CommandLine {
    bool help = false;
    bool version = false;
    // The keys to type at the prompts: the list's path and Enter, then the
    // seed and Enter when one was given. Empty without arguments.
    Text typed_ahead;
    // Why the command line cannot be used; the program then ends with status 2.
    std::optional<std::string> error;
};

// `arguments` without the program's name. A relative LIST is resolved
// against `start_folder`, the folder the user started the program in (the
// program then enters its own folder). `list_exists` tells whether a
// resolved path names something that exists.
CommandLine parse_command_line(const std::vector<std::string>& arguments, const std::string& start_folder,
                               bool (*list_exists)(const std::string& path));

extern const std::string_view bingo_usage_text;
