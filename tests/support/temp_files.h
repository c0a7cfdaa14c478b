#pragma once
// Temporary files and folders for the unit tests, the end-to-end tests, the
// benchmarks and the fuzz targets, all made in the system's temporary folder
// (TMPDIR when set) under names that no other run can take.

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

// Writes the bytes exactly as given (no line-end translation) over the file,
// which keeps its place on the disk when it is there already, and returns
// its name.
inline std::filesystem::path write_file(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// A fresh, empty file named `<prefix>-XXXXXX` in `folder`, open for reading
// and writing. Its owner closes the descriptor and removes the file.
struct TempFile {
    int handle = -1;
    std::string name;
};

inline TempFile temp_file_create(std::string_view prefix,
                                 const std::filesystem::path& folder = std::filesystem::temp_directory_path())
{
    std::string pattern = (folder / (std::string(prefix) + "-XXXXXX")).string();
    const int handle = ::mkstemp(pattern.data());
    if (handle < 0) throw std::runtime_error("cannot create " + pattern + ": " + std::strerror(errno));
    return {handle, pattern};
}

// A folder of its own, named `<prefix>-` and a random number, removed with
// everything in it at the end.
class TempDir {
public:
    // What mkdtemp does, which Windows lacks: a new folder under a random
    // name, open to its owner only.
    explicit TempDir(std::string_view prefix)
    {
        namespace fs = std::filesystem;
        std::random_device random;
        for (int attempt = 0; attempt < 100 && root_.empty(); ++attempt) {
            const fs::path candidate = fs::temp_directory_path() / (std::string(prefix) + "-" + std::to_string(random()));
            std::error_code error;
            if (fs::create_directory(candidate, error)) root_ = candidate;
        }
        if (root_.empty()) throw std::runtime_error("cannot create a folder for " + std::string(prefix));
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::replace);
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Writes a new file of that name, as write_file does, and returns its
    // full name. An old file of that name is removed first: truncating it
    // instead makes ext4 flush it, which is slow.
    std::string write(const std::string& name, std::string_view bytes) const
    {
        const std::string full = path(name);
        std::error_code ignored;
        std::filesystem::remove(full, ignored);
        return write_file(full, bytes).string();
    }

    std::string path(const std::string& name) const { return (root_ / name).string(); }

private:
    std::filesystem::path root_;
};

// A fresh folder for the files one test writes, named after this process
// and `name`: emptied when asked for, and left in place afterwards.
inline std::filesystem::path scratch_dir(const std::string& name)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bingo_app_tests_" + std::to_string(getpid()) + "_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
