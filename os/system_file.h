#pragma once
// The operating system's files as the file reader uses them: an existing
// file opened for reading only (others may read, write, rename and replace
// it meanwhile),
// read in blocks, its size asked for, closed. system_file_posix.cpp and
// system_file_win32.cpp implement it; a failure comes back as the run-time
// error it is reported as, sorted by the system's reason.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// A file descriptor on POSIX systems, a HANDLE on Windows; both systems'
// "no file" is -1.
using SystemFile = std::intptr_t;
inline constexpr SystemFile no_system_file = -1;

struct SystemFileOpened {
    SystemFile file = no_system_file;
    std::uint32_t error = 0;  // the run-time error when the open failed
};

struct SystemFileRead {
    std::size_t count = 0;    // 0 at the end of the file
    std::uint32_t error = 0;  // the run-time error when the read failed
};

// The path the system opens for a name: "/" and "\" both separate folders.
std::string system_file_path(std::string name);

// Opens the named file (UTF-8) for reading. Names typed with "/" or "\"
// between folders work on either system. Only files that hold data open: a
// folder or a device is refused with the error a user would expect.
SystemFileOpened system_file_open(const std::string& name);

// The same for a name typed at the File prompt, in code page 437: opened by
// its characters (os/typed_name.h). On Linux, where a name is any bytes, the
// bytes as typed are tried too when no file has that name, so a list named
// in another encoding still opens as it always did.
SystemFileOpened system_file_open_typed(const std::string& typed);

// Whether a name with a character that code page 437 lacks can still be
// typed at the prompt as its bytes: on Linux, yes (the second try above);
// on Windows, whose names are characters, no.
extern const bool system_file_opens_typed_bytes;

// Reads up to `size` bytes at the system's file pointer and moves it past them.
SystemFileRead system_file_read(SystemFile file, std::uint8_t* buffer, std::size_t size);

// Reads up to `size` bytes from `offset`, leaving the file pointer where it was.
SystemFileRead system_file_read_at(SystemFile file, std::int64_t offset, std::uint8_t* buffer, std::size_t size);

// The file's size now; nothing when the system cannot tell.
std::optional<std::int64_t> system_file_size(SystemFile file);

void system_file_close(SystemFile file);
