#pragma once
// Text files opened by number and read field by field: fields end at commas
// and line ends, blanks around them are dropped, double quotes keep commas
// and line ends inside a field, Ctrl-Z ends the readable data.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "values/text.h"

struct ErrorState;
struct OpenFileRecord;

// What the names given to file_open_input are: typed at the program's File
// prompt, code page 437 bytes opened by their characters; or the system's
// own, as the card tool takes them from its command line (UTF-8).
enum class FileNames : std::uint8_t { typed, system };

struct FileTable {
    ErrorState* errors = nullptr;
    FileNames names = FileNames::typed;
    // Open file numbers, from 1 upward. A map rather than an array indexed by
    // number, so that a large number costs one entry and not a table that big.
    std::map<std::int32_t, std::unique_ptr<OpenFileRecord>> numbers;
    // Records returned on close, reused by later opens with their buffers.
    std::vector<std::unique_ptr<OpenFileRecord>> free_records;
    // Bytes read ahead per system call; tests shrink it to reach block edges.
    std::size_t block_size = 64 * 1024;

    FileTable();
    explicit FileTable(ErrorState* errors);
    ~FileTable();
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;
};

void file_open_input(FileTable& files, const Text& name, std::int32_t number);
void file_read_line(FileTable& files, std::int32_t number, Text& variable);
// -1 when input is exhausted, else 0.
std::int16_t file_at_end(FileTable& files, std::int32_t number);
// Closing a number that is not open does nothing.
void file_close(FileTable& files, std::int32_t number);
// Closes every open number, from 1 upward.
void file_close_all(FileTable& files);
