#pragma once
// What a path names, looked at before the program opens it: a file it can
// read from its first byte, nothing, a folder, something else (a device, a
// pipe), or a file the system will not let it read, with the system's
// reason. path_probe_posix.cpp and path_probe_win32.cpp ask the system.

#include <string>

enum class PathKind { readable_file, nothing, folder, not_a_file, unreadable };

struct PathProbe {
    PathKind kind = PathKind::readable_file;
    std::string why;  // unreadable: the system's reason
};

PathProbe probe_path(const std::string& path);
