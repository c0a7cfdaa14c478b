// Reads each input as a file, field by field to the end the way the
// application does, and checks the fields, errors and end flags against the
// unbuffered model. The first input byte picks the read-ahead block size, so
// fields, quotes and line-end pairs meet block edges.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/scratch_file.h"
#include "errors/error_state.h"
#include "tests/values/field_reference.h"
#include "tests/values/reader_driver.h"
#include "values/file_reader.h"

namespace {

std::size_t block_size_from(std::uint8_t byte)
{
    // 1 to 31 bytes, or the full default block for every value from 32 on.
    return byte < 32 ? byte + 1u : 64u * 1024;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    static ScratchFile scratch;
    const std::size_t block_size = block_size_from(data[0]);
    ++data;
    --size;
    scratch.replace(data, size);

    ErrorState errors;
    FileTable files(&errors);
    files.block_size = block_size;
    file_open_input(files, scratch.name(), 1);
    if (error_pending(errors)) std::abort();

    // Every read consumes a byte or meets the end, so size + 1 reads must
    // reach the end; the driver stops there whatever happens.
    const auto fields = read_all_fields(files, errors, 1, size + 1);
    if (file_at_end(files, 1) == 0) std::abort();
    const auto expected = reference::Reader(std::string(reinterpret_cast<const char*>(data), size)).read_all();
    if (fields != expected) std::abort();
    file_close(files, 1);
    return 0;
}
