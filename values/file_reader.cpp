#include "values/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "errors/error_state.h"
#include "values/file_errors.h"
#include "values/open_file.h"

// Names typed with Windows separators work as well: a backslash is a
// separator here, as a slash is there. The system sees the name up to its
// first NUL byte.
std::string file_system_path(const Text& name)
{
    std::string path = name.substr(0, name.find('\0'));
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

FileTable::FileTable() = default;

FileTable::FileTable(ErrorState* error_state) : errors(error_state) {}

FileTable::~FileTable()
{
    for (auto& [number, file] : numbers) ::close(file->handle);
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

OpenFile* find_open(FileTable& files, std::int32_t number)
{
    if (number < 1) return nullptr;
    const auto found = files.numbers.find(number);
    return found == files.numbers.end() ? nullptr : found->second.get();
}

// Linux reports a missing directory in the path as a missing file (ENOENT);
// the directory part is checked to tell the two apart.
bool parent_missing(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return false;
    const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
    struct stat status {};
    return ::stat(parent.c_str(), &status) != 0 || !S_ISDIR(status.st_mode);
}

struct Opened {
    int handle = -1;
    std::uint32_t error = 0;
};

// Only regular files are read. A directory opens on Linux but holds no text.
// A device or a FIFO has no size, so the end test calls it ended at once,
// while a read made without that test could run forever (/dev/zero gives an
// endless field). Refusing them at open keeps the number free, as for a name
// that does not exist.
std::uint32_t refusal(const struct stat& status)
{
    if (S_ISREG(status.st_mode)) return 0;
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return error_code::device_unavailable;
    return error_code::file_not_found;
}

Opened open_for_input(const std::string& path)
{
    // O_NONBLOCK only for the open itself: a FIFO would otherwise wait there
    // for a writer, forever if none comes.
    int handle = -1;
    do {
        handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (handle < 0 && errno == EINTR);
    if (handle < 0) {
        const int reason = errno;
        return {-1, open_failure_error(reason, reason == ENOENT && parent_missing(path))};
    }
    struct stat status {};
    const std::uint32_t refused = ::fstat(handle, &status) != 0 ? error_code::file_not_found : refusal(status);
    if (refused != 0) {
        ::close(handle);
        return {-1, refused};
    }
    const int flags = ::fcntl(handle, F_GETFL);
    if (flags >= 0) ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK);
    return {handle, 0};
}

std::unique_ptr<OpenFile> take_record(FileTable& files)
{
    if (files.free_records.empty()) return std::make_unique<OpenFile>();
    std::unique_ptr<OpenFile> record = std::move(files.free_records.back());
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
bool consume_line_end(ErrorState* errors, OpenFile& file, int first)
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
bool consume_delimiter(ErrorState* errors, OpenFile& file, int next)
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
    std::unique_ptr<OpenFile> record = take_record(files);
    const Opened opened = open_for_input(file_system_path(name));
    if (opened.handle < 0) {
        files.free_records.push_back(std::move(record));
        file_raise(files.errors, opened.error);
        return;
    }
    open_file_reset(*record, opened.handle, number, files.block_size);
    OpenFile& file = *files.numbers.emplace(number, std::move(record)).first->second;
    // A failure here leaves the file open under its number; the error says why.
    struct stat status {};
    if (::fstat(file.handle, &status) == 0 && status.st_size > 0) open_file_peek_first(files.errors, file);
}

void file_read_line(FileTable& files, std::int32_t number, Text& variable)
{
    if (pending(files)) return;
    OpenFile* const file = find_open(files, number);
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
    OpenFile* const file = find_open(files, number);
    if (file == nullptr) {
        file_raise(files.errors, error_code::bad_file_name_or_number);
        return 0;
    }
    // The flag covers a Ctrl-Z before the end of the file; the size covers a
    // file that has grown or shrunk since the last read, so it is asked for
    // at every call. A set flag answers alone and spares the system call.
    if (file->at_end) return -1;
    if (file->mode == FileMode::input) {
        struct stat status {};
        if (::fstat(file->handle, &status) == 0 && file->position >= status.st_size) return -1;
    }
    return 0;
}

void file_close(FileTable& files, std::int32_t number)
{
    if (pending(files)) return;
    const auto found = number < 1 ? files.numbers.end() : files.numbers.find(number);
    if (found == files.numbers.end()) return;
    ::close(found->second->handle);
    found->second->handle = -1;
    files.free_records.push_back(std::move(found->second));
    files.numbers.erase(found);
}

void file_close_all(FileTable& files)
{
    // Unlike closing one number, this runs even with an error pending: the
    // shutdown calls it, and an application that ends by answering No to an
    // error dialog leaves that error pending.
    for (auto& [number, file] : files.numbers) {
        ::close(file->handle);
        file->handle = -1;
        files.free_records.push_back(std::move(file));
    }
    files.numbers.clear();
}
