#pragma once
// The command line's --global-keys: the player's own keys for the card's
// global keys, as ACTION=KEY pairs separated by commas, any subset of the
// six actions (app/global_key_choice.h); the others keep their keys. Key
// names are those of keyboard/global_key_names.h, in any case.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/global_key_choice.h"

struct GlobalKeysOption {
    GlobalKeySet keys = default_global_keys();
    // The mistake, in one line, when the list cannot be used.
    std::optional<std::string> error;
};

// "space=f9,enter=f10" and the like. Refused: a list that is empty or not
// made of ACTION=KEY pairs, an unknown action or key, an action named twice,
// one key for two actions (the defaults of the actions left out included).
GlobalKeysOption parse_global_keys(std::string_view list);

struct GlobalKeysArguments {
    // The arguments without the option and its list.
    std::vector<std::string> rest;
    GlobalKeysOption option;
};

// Takes "--global-keys LIST" or "--global-keys=LIST" out of the command line
// (before "--", which ends the options).
GlobalKeysArguments take_global_keys_option(const std::vector<std::string>& arguments);

// What --help says of the option, the key names included.
std::string global_keys_help_text();
