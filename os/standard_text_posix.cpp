/*
 * Writes through stdio and flushes at once, so the text does not linger in its buffer.
 */
#include <cstdio>

#include "os/standard_text.h"

void standard_write(StandardStream stream, std::string_view text)
{
    std::FILE* const file = stream == StandardStream::output ? stdout : stderr;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
}
