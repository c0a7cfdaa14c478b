/*
 * Opens a folder read-only; O_DIRECTORY makes anything else give no_system_file.
 */
#include <fcntl.h>

#include "tests/values/directory_handle.h"

SystemFile open_directory_handle(const std::string& path)
{
    const int handle = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
    return handle < 0 ? no_system_file : handle;
}
