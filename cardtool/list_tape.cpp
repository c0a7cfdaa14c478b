#include "cardtool/list_tape.h"

#include <algorithm>
#include <string>

#include "errors/error_state.h"
#include "os/system_file.h"
#include "values/file_reader.h"
#include "values/open_file.h"

namespace {

constexpr std::int32_t list_file = 1;

// The bytes of the file the reader holds open, read beside it without
// moving its file pointer, for line numbers and delimiters only: the items
// themselves come from the reader alone.
std::string bytes_of(const OpenFileRecord& file)
{
    const std::int64_t size = system_file_size(file.handle).value_or(0);
    if (size <= 0) return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t have = 0;
    while (have < bytes.size()) {
        const SystemFileRead read =
            system_file_read_at(file.handle, static_cast<std::int64_t>(have),
                                reinterpret_cast<std::uint8_t*>(bytes.data()) + have, bytes.size() - have);
        if (read.error != 0 || read.count == 0) break;
        have += read.count;
    }
    bytes.resize(have);
    return bytes;
}

// Turns byte offsets, given in rising order, into line numbers.
class LineCounter {
public:
    explicit LineCounter(const std::string& bytes) : bytes_(bytes) {}

    std::int32_t line_at(std::int64_t offset)
    {
        const std::size_t end = std::min(static_cast<std::size_t>(offset), bytes_.size());
        for (; scanned_ < end; ++scanned_) {
            const char byte = bytes_[scanned_];
            const bool lone_cr = byte == '\r' && (scanned_ + 1 >= bytes_.size() || bytes_[scanned_ + 1] != '\n');
            if (byte == '\n' || lone_cr) ++line_;
        }
        return line_;
    }

private:
    const std::string& bytes_;
    std::size_t scanned_ = 0;
    std::int32_t line_ = 1;
};

bool byte_before_is_comma(const std::string& bytes, std::int64_t offset)
{
    return offset > 0 && static_cast<std::size_t>(offset) <= bytes.size() &&
           bytes[static_cast<std::size_t>(offset - 1)] == ',';
}

}  // namespace

ListTape list_tape_read(const Text& file_name)
{
    ListTape tape;
    tape.file_name = file_name;
    ErrorState errors;
    FileTable files(&errors);
    files.names = FileNames::system;
    file_open_input(files, file_name, list_file);
    tape.open_error = errors.error_number.load();
    if (tape.open_error != 0) return tape;  // the table closes a number left open

    const OpenFileRecord& file = *files.numbers.at(list_file);
    const std::string bytes = bytes_of(file);
    LineCounter lines(bytes);
    while (file_at_end(files, list_file) == 0) {
        TapeItem item;
        item.line = lines.line_at(file.position);
        file_read_line(files, list_file, item.text);
        const std::uint32_t error = errors.error_number.load();
        // Only blanks were left: the data has ended.
        if (error == error_code::input_past_end) break;
        if (error != 0) {
            tape.read_error = error;
            break;
        }
        item.ends_at_comma = byte_before_is_comma(bytes, file.position);
        tape.items.push_back(std::move(item));
    }
    errors.error_number.store(0);
    file_close(files, list_file);
    return tape;
}
