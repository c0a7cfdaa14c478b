#pragma once
// Text files opened by number and read field by field: fields end at commas
// and line ends, blanks around them are dropped, double quotes keep commas
// and line ends inside a field, Ctrl-Z ends the readable data.

#include <cstdint>
#include <memory>
#include <vector>

#include "values/text.h"

struct ErrorState;
struct OpenFile;

struct FileTable {
    ErrorState* errors = nullptr;
    // Index n - 1 holds file number n; empty slots are free numbers.
    std::vector<std::unique_ptr<OpenFile>> numbers;
    // Records returned on close, reused by later opens.
    std::vector<std::unique_ptr<OpenFile>> free_records;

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
void file_close_all(FileTable& files);
