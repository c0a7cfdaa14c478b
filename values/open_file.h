#pragma once
// One open file and the byte reads under file_read_line. The file is read
// ahead in blocks, but the logical read position moves one byte at a time
// and steps back by one exactly as if every byte were its own system call:
// the end test and the at-end flag only ever see the logical position.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "os/system_file.h"
#include "values/stop_scan.h"
#include "values/text.h"

struct ErrorState;

enum class FileMode : std::uint8_t { input };

struct OpenFileRecord {
    SystemFile handle = no_system_file;
    FileMode mode = FileMode::input;
    bool read_allowed = false;
    bool write_allowed = false;
    // The position after the last byte consumed. The operating system's own
    // file pointer is ahead of it by the unread rest of the block.
    std::int64_t position = 0;
    // Set by a read that meets the end of the file or a Ctrl-Z, cleared by
    // every other successful byte read.
    bool at_end = false;
    std::int32_t number = 0;
    // The bytes of the file from block_start, block_length of them. Always
    // block_start <= position <= block_start + block_length, so a step back
    // by one (which only follows a byte read) stays inside the block.
    std::vector<std::uint8_t> block;
    std::int64_t block_start = 0;
    std::size_t block_length = 0;
    // Where a field is collected before it reaches the caller's variable,
    // which a read failure must leave untouched.
    Text scratch;
};

inline constexpr std::uint8_t ctrl_z = 26;

// What a byte read gives besides the byte values 0 to 255.
inline constexpr int byte_end = -1;      // end of file, or a Ctrl-Z (not consumed)
inline constexpr int byte_failure = -2;  // the system refused; the error is raised

// Prepares a record for a handle just opened: input mode, position 0.
void open_file_reset(OpenFileRecord& file, SystemFile handle, std::int32_t number, std::size_t block_size);

// Reads the first block without consuming anything; marks the file at end
// when it starts with Ctrl-Z. False on a read failure (error raised).
bool open_file_peek_first(ErrorState* errors, OpenFileRecord& file);

// The slow half of a byte read: the block is used up, so the next byte
// needs a system call (or meets the end of the file).
int open_file_read_byte_after_block(ErrorState* errors, OpenFileRecord& file);

// Reads the byte at the position and moves past it; a Ctrl-Z is met but not
// passed, so every later read meets it again.
inline int open_file_read_byte(ErrorState* errors, OpenFileRecord& file)
{
    const auto offset = static_cast<std::size_t>(file.position - file.block_start);
    if (offset == file.block_length) return open_file_read_byte_after_block(errors, file);
    const std::uint8_t byte = file.block[offset];
    if (byte == ctrl_z) {
        file.at_end = true;
        return byte_end;
    }
    ++file.position;
    file.at_end = false;
    return byte;
}

// Undoes the last byte read (one step at most).
inline void open_file_step_back(OpenFileRecord& file)
{
    --file.position;
}

// Appends bytes to `field` up to the first one in `stops` (Ctrl-Z must be
// among them), then gives that byte's read result as open_file_read_byte
// would, so the whole stretch behaves like one read per byte.
int open_file_collect(ErrorState* errors, OpenFileRecord& file, const StopBytes& stops, Text& field);

// Raises error n unless the table has no error state (tests of one service).
void file_raise(ErrorState* errors, std::uint32_t n);
