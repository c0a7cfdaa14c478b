// bingo-card: the cards the bingo program deals, and a check of objective
// lists for their authors.

#include <iostream>
#include <string>
#include <vector>

#include "cardtool/tool/run_tool.h"
#include "os/terminal.h"

int main(int argc, char** argv)
{
    // The same bytes on every system: JSON, text with line feeds, and PNG.
    standard_streams_binary();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return run_tool(arguments, std::cout, std::cerr, standard_output_is_terminal());
}
