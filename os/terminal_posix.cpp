/*
 * Asks isatty, which gives 1 only for a terminal's descriptor.
 */
#include <unistd.h>

#include "os/terminal.h"

bool standard_output_is_terminal()
{
    return isatty(STDOUT_FILENO) == 1;
}

void standard_streams_binary() {}
