#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "os/terminal.h"

bool standard_output_is_terminal()
{
    // Only a console has a console mode. The C library's _isatty says yes to
    // any character device, the null device too, where a picture may well go.
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

void standard_streams_binary()
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}
