// bingo-card: the cards the bingo program deals, and a check of objective
// lists for their authors.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cardtool/tool/run_tool.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return run_tool(arguments, std::cout, std::cerr, isatty(STDOUT_FILENO) == 1);
}
