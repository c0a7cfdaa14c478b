#pragma once
// The command line's window options, taken out before the rest is read:
// --scale N (each page pixel an N by N block, N from 1 to 8) and --on-top
// (the window stays above the others). A racer puts them in the shortcut or
// launcher that starts the card beside the game.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/window_choice.h"

struct WindowOptions {
    WindowChoice choice;
    // The arguments left for the rest of the command line, in their order.
    std::vector<std::string> rest;
    // Why an option cannot be used; the program then ends with status 2.
    std::optional<std::string> error;
};

// `arguments` without the program's name. Options after "--" are operands
// and stay in `rest` with it.
WindowOptions take_window_options(const std::vector<std::string>& arguments);

// The options' part of --help.
extern const std::string_view window_options_usage_text;
