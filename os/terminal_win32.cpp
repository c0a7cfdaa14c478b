#include <io.h>

#include <cstdio>

#include "os/terminal.h"

bool standard_output_is_terminal()
{
    return _isatty(_fileno(stdout)) != 0;
}
