/*
 * Copies argv from its second entry on; an argc of 0 or 1 gives an empty list.
 */
#include "os/program_arguments.h"

std::vector<std::string> program_arguments(int argc, char** argv)
{
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}
