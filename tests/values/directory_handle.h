#pragma once
// A folder opened the way the system allows, as a handle that any read
// fails on: for putting under an open file's record. no_system_file when it
// cannot be opened; system_file_close closes it.

#include <string>

#include "os/system_file.h"

SystemFile open_directory_handle(const std::string& path);
