// bingo-card: the cards the bingo program deals, and a check of objective
// lists for their authors.
#include <iostream>
#include <string>
#include <vector>

#include "cardtool/arguments.h"
#include "cardtool/commands.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParsedArguments parsed = parse_arguments(arguments);
    if (!parsed.request) {
        std::cerr << "bingo-card: " << parsed.error << "\n" << usage_text;
        return 2;
    }
    const ToolRequest& request = *parsed.request;
    switch (request.mode) {
    case ToolMode::help: std::cout << usage_text; return 0;
    case ToolMode::check: return run_check(request.file, std::cout, std::cerr);
    case ToolMode::cards: return run_cards(request, std::cout, std::cerr);
    }
    return 2;
}
