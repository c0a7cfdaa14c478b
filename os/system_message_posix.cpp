/*
 * Copies strerror's text at once, since a later call may overwrite it.
 */
#include <cstring>

#include "os/system_message.h"

std::string system_message(std::uint32_t error)
{
    return std::strerror(static_cast<int>(error));
}
