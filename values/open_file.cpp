#include "values/open_file.h"

#include "errors/error_state.h"

namespace {

enum class Fill { data, end, failure };

std::int64_t block_end(const OpenFileRecord& file)
{
    return file.block_start + static_cast<std::int64_t>(file.block_length);
}

// Replaces the block with the next bytes at the system's file pointer, which
// stands at the end of the old block. Called only when position reached that
// end, so nothing unread is dropped. At the end of the file the old block
// stays, and a later call tries again (the file may have grown).
Fill fill_block(ErrorState* errors, OpenFileRecord& file)
{
    const SystemFileRead read = system_file_read(file.handle, file.block.data(), file.block.size());
    if (read.error != 0) {
        file_raise(errors, read.error);
        return Fill::failure;
    }
    if (read.count == 0) return Fill::end;
    file.block_start = block_end(file);
    file.block_length = read.count;
    return Fill::data;
}

}  // namespace

void file_raise(ErrorState* errors, std::uint32_t n)
{
    if (errors != nullptr) raise_error(*errors, n);
}

void open_file_reset(OpenFileRecord& file, SystemFile handle, std::int32_t number, std::size_t block_size)
{
    file.handle = handle;
    file.mode = FileMode::input;
    file.read_allowed = true;
    file.write_allowed = false;
    file.position = 0;
    file.at_end = false;
    file.number = number;
    file.block.resize(block_size == 0 ? 1 : block_size);
    file.block_start = 0;
    file.block_length = 0;
    file.scratch.clear();
}

bool open_file_peek_first(ErrorState* errors, OpenFileRecord& file)
{
    if (fill_block(errors, file) == Fill::failure) return false;
    if (file.block_length > 0 && file.block[0] == ctrl_z) file.at_end = true;
    return true;
}

int open_file_read_byte_after_block(ErrorState* errors, OpenFileRecord& file)
{
    switch (fill_block(errors, file)) {
    case Fill::failure: return byte_failure;
    case Fill::end: file.at_end = true; return byte_end;
    case Fill::data: break;
    }
    return open_file_read_byte(errors, file);
}

int open_file_collect(ErrorState* errors, OpenFileRecord& file, const StopBytes& stops, Text& field)
{
    for (;;) {
        const auto offset = static_cast<std::size_t>(file.position - file.block_start);
        const std::uint8_t* const begin = file.block.data() + offset;
        const std::uint8_t* const end = file.block.data() + file.block_length;
        const std::uint8_t* const stop = find_stop(begin, end, stops);
        if (stop != begin) {
            field.append(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(stop - begin));
            file.position += stop - begin;
            file.at_end = false;
        }
        // Either the stop byte inside the block, or the first byte after it.
        const int next = open_file_read_byte(errors, file);
        if (next < 0 || stops.contains(next)) return next;
        field.push_back(static_cast<char>(next));
    }
}
