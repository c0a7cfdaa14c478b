#include "values/file_reader.h"

#include <optional>
#include <string>

#include "errors/error_state.h"
#include "os/system_file.h"
#include "values/open_file.h"

FileTable::FileTable() = default;

FileTable::FileTable(ErrorState* error_state) : errors(error_state) {}

FileTable::~FileTable()
{
    for (auto& [number, file] : numbers) system_file_close(file->handle);
}

namespace {

constexpr std::uint8_t blank = ' ';
constexpr std::uint8_t tab = '\t';
constexpr std::uint8_t comma = ',';
constexpr std::uint8_t carriage_return = '\r';
constexpr std::uint8_t line_feed = '\n';
constexpr std::uint8_t quote = '"';

// A plain field ends at a comma or a line end, a quoted one only at the
// closing quote; the end of the data (Ctrl-Z) ends both.
constexpr StopBytes plain_stops{{comma, carriage_return, line_feed, ctrl_z}};
constexpr StopBytes quoted_stops{{quote, ctrl_z, quote, ctrl_z}};

bool pending(const FileTable& files)
{
    return files.errors != nullptr && error_pending(*files.errors);
}

OpenFileRecord* find_open(FileTable& files, std::int32_t number)
{
    if (number < 1) return nullptr;
    const auto found = files.numbers.find(number);
    return found == files.numbers.end() ? nullptr : found->second.get();
}

// The system sees the name up to its first NUL byte.
std::string system_name(const Text& name)
{
    return name.substr(0, name.find('\0'));
}

std::unique_ptr<OpenFileRecord> take_record(FileTable& files)
{
    if (files.free_records.empty()) return std::make_unique<OpenFileRecord>();
    std::unique_ptr<OpenFileRecord> record = std::move(files.free_records.back());
    files.free_records.pop_back();
    return record;
}

bool is_blank(int byte)
{
    return byte == blank || byte == tab;
}

bool is_line_end(int byte)
{
    return byte == carriage_return || byte == line_feed;
}

// After a carriage return or line feed: takes its partner too, if it
// follows, and looks one byte further so that a line end at the end of the
// data leaves the file at end. False on a read failure.
bool consume_line_end(ErrorState* errors, OpenFileRecord& file, int first)
{
    int next = open_file_read_byte(errors, file);
    if (next == byte_failure) return false;
    if (next == byte_end) return true;
    const int partner = first == carriage_return ? line_feed : carriage_return;
    if (next == partner) {
        next = open_file_read_byte(errors, file);
        if (next == byte_failure) return false;
        if (next == byte_end) return true;
    }
    open_file_step_back(file);
    return true;
}

// From the byte at which collection stopped up to and including the field's
// delimiter: a comma, a line end or the end of the data. Anything else (the
// closing quote and text after it) is skipped. False on a read failure.
bool consume_delimiter(ErrorState* errors, OpenFileRecord& file, int next)
{
    for (;;) {
        if (next == byte_failure) return false;
        if (next == byte_end || next == comma) return true;
        if (is_line_end(next)) return consume_line_end(errors, file, next);
        next = open_file_read_byte(errors, file);
    }
}

void trim_trailing_blanks(Text& field)
{
    while (!field.empty() && is_blank(static_cast<unsigned char>(field.back()))) field.pop_back();
}

}  // namespace

void file_open_input(FileTable& files, const Text& name, std::int32_t number)
{
    if (pending(files)) return;
    if (number < 1) {
        file_raise(files.errors, error_code::bad_file_name_or_number);
        return;
    }
    if (files.numbers.contains(number)) {
        file_raise(files.errors, error_code::file_already_open);
        return;
    }
    std::unique_ptr<OpenFileRecord> record = take_record(files);
    const std::string path = system_name(name);
    const SystemFileOpened opened =
        files.names == FileNames::typed ? system_file_open_typed(path) : system_file_open(path);
    if (opened.error != 0) {
        files.free_records.push_back(std::move(record));
        file_raise(files.errors, opened.error);
        return;
    }
    open_file_reset(*record, opened.file, number, files.block_size);
    OpenFileRecord& file = *files.numbers.emplace(number, std::move(record)).first->second;
    // A failure here leaves the file open under its number; the error says why.
    if (system_file_size(file.handle).value_or(0) > 0) open_file_peek_first(files.errors, file);
}

void file_read_line(FileTable& files, std::int32_t number, Text& variable)
{
    if (pending(files)) return;
    OpenFileRecord* const file = find_open(files, number);
    if (file == nullptr) {
        file_raise(files.errors, error_code::bad_file_name_or_number);
        return;
    }
    if (file->mode != FileMode::input) {
        file_raise(files.errors, error_code::bad_file_mode);
        return;
    }
    if (!file->read_allowed) {
        file_raise(files.errors, error_code::path_file_access);
        return;
    }
    ErrorState* const errors = files.errors;
    int next = 0;
    do {
        next = open_file_read_byte(errors, *file);
    } while (is_blank(next));
    if (next == byte_failure) return;
    if (next == byte_end) {
        variable.clear();
        file_raise(errors, error_code::input_past_end);
        return;
    }
    const bool quoted = next == quote;
    if (quoted) next = open_file_read_byte(errors, *file);
    const StopBytes& stops = quoted ? quoted_stops : plain_stops;
    Text& field = file->scratch;
    field.clear();
    if (next >= 0 && !stops.contains(next)) {
        field.push_back(static_cast<char>(next));
        next = open_file_collect(errors, *file, stops, field);
    }
    if (next == byte_failure) return;
    if (!quoted) trim_trailing_blanks(field);
    if (!consume_delimiter(errors, *file, next)) return;
    // A swap, not a copy: the old value's buffer becomes the next scratch.
    variable.swap(field);
}

std::int16_t file_at_end(FileTable& files, std::int32_t number)
{
    // Checked even while another error is pending; raise_error keeps the first.
    OpenFileRecord* const file = find_open(files, number);
    if (file == nullptr) {
        file_raise(files.errors, error_code::bad_file_name_or_number);
        return 0;
    }
    // The flag covers a Ctrl-Z before the end of the file; the size covers a
    // file that has grown or shrunk since the last read, so it is asked for
    // at every call. A set flag answers alone and spares the system call.
    if (file->at_end) return -1;
    if (file->mode == FileMode::input) {
        const std::optional<std::int64_t> size = system_file_size(file->handle);
        if (size && file->position >= *size) return -1;
    }
    return 0;
}

void file_close(FileTable& files, std::int32_t number)
{
    if (pending(files)) return;
    const auto found = number < 1 ? files.numbers.end() : files.numbers.find(number);
    if (found == files.numbers.end()) return;
    system_file_close(found->second->handle);
    found->second->handle = no_system_file;
    files.free_records.push_back(std::move(found->second));
    files.numbers.erase(found);
}

void file_close_all(FileTable& files)
{
    // Unlike closing one number, this runs even with an error pending: the
    // shutdown calls it, and an application that ends by answering No to an
    // error dialog leaves that error pending.
    for (auto& [number, file] : files.numbers) {
        system_file_close(file->handle);
        file->handle = no_system_file;
        files.free_records.push_back(std::move(file));
    }
    files.numbers.clear();
}
