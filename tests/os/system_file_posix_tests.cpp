// Names typed at the prompt on Linux, where a name is any bytes: the file
// with the typed characters' name comes first; when there is none, the
// bytes as typed are tried, so lists named in another encoding (or with a
// character the prompt cannot show) still open as they always did.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "errors/error_codes.h"
#include "os/system_file.h"
#include "tests/support/temp_files.h"

namespace {

// The file's text, to tell which file an open reached; or the error.
std::string reached(const SystemFileOpened& opened)
{
    if (opened.error != 0) return "error " + std::to_string(opened.error);
    std::array<std::uint8_t, 32> buffer{};
    const SystemFileRead read = system_file_read(opened.file, buffer.data(), buffer.size());
    system_file_close(opened.file);
    return std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(read.count));
}

TEST(SystemFilePosix, TypedNamesOpenByTheirCharactersThenByTheirBytes)
{
    const TempDir dir("bingo-os");
    const std::string root = dir.path("");
    struct Case {
        std::vector<std::string> files;  // made in the folder, each holding its own name
        std::string typed;
        std::string reached;
    };
    const Case cases[] = {
        // é is 82 in code page 437.
        {{"caf\xC3\xA9.txt"}, "caf\x82.txt", "caf\xC3\xA9.txt"},
        {{"caf\x82.txt"}, "caf\x82.txt", "caf\x82.txt"},
        {{"caf\x82.txt", "caf\xC3\xA9.txt"}, "caf\x82.txt", "caf\xC3\xA9.txt"},
        // Latin-1 and a character outside code page 437, typed as bytes.
        {{"caf\xE9.txt"}, "caf\xE9.txt", "caf\xE9.txt"},
        {{"Erd\xC5\x91s.txt"}, "Erd\xC5\x91s.txt", "Erd\xC5\x91s.txt"},
        {{}, "caf\x82.txt", "error " + std::to_string(error_code::file_not_found)},
        {{}, "n\x82/a.txt", "error " + std::to_string(error_code::path_not_found)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        for (const std::string& file : c.files) dir.write(file, file);
        EXPECT_EQ(reached(system_file_open_typed(root + c.typed)), c.reached);
        for (const std::string& file : c.files) std::filesystem::remove(dir.path(file));
    }
}

}  // namespace
