#pragma once
// The program's command line: bingo [LIST [SEED]], --help (-h), --version. A
// list and a seed given here are typed at the two prompts for the user, so a
// race can be started from a script or a desktop shortcut. What the prompts
// or the program could not take is refused here, before any window opens.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/global_key_choice.h"
#include "os/path_probe.h"
#include "os/system_file.h"
#include "values/text.h"

// What a list's path names, looked at before the window opens.
using ListKind = PathKind;
using ListFound = PathProbe;

// The two folders a list's name depends on: the one the user started the
// program in, which a relative LIST is taken from, and the program's own,
// which the File prompt takes names from. Either may be unknown (empty).
struct ListFolders {
    std::string start;
    std::string program;
};

struct CommandLine {
    bool help = false;
    bool version = false;
    // The keys to type at the prompts: the list's name and Enter, then the
    // seed and Enter when one was given. Empty without arguments.
    Text typed_ahead;
    // The keys of the card's global keys (--global-keys).
    GlobalKeySet global_keys = default_global_keys();
    // Why the command line cannot be used; the program then ends with status 2.
    std::optional<std::string> error;
    // The error is in the shape of the line (an option, the number of
    // arguments), where the usage text helps.
    bool usage_error = false;
};

// `arguments` without the program's name, names in UTF-8 (on Linux, any
// bytes). `examine_list` tells what the list's path names (absolute unless
// the start folder is unknown). A list's name is typed at the prompt as its
// code page 437 characters; one with a character that code page lacks is
// typed as its bytes when `bytes_open_typed_names` (the system opens a typed
// name by its bytes too, os/system_file.h), and refused otherwise.
CommandLine parse_command_line(const std::vector<std::string>& arguments, const ListFolders& folders,
                               ListFound (*examine_list)(const std::string& path),
                               bool bytes_open_typed_names = system_file_opens_typed_bytes);

extern const std::string_view bingo_usage_text;
