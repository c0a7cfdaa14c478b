#pragma once
// A scratch directory for fixture files, made fresh for each test and
// removed with everything in it afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "bingo-values-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        root_ = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Writes the bytes exactly as given (no line-end translation) and
    // returns the file's full name. An old file of that name is removed
    // first: truncating it instead makes ext4 flush it, which is slow.
    std::string write(const std::string& name, std::string_view bytes) const
    {
        const std::string full = path(name);
        std::error_code ignored;
        std::filesystem::remove(full, ignored);
        std::ofstream out(full, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return full;
    }

    std::string path(const std::string& name) const { return (root_ / name).string(); }

private:
    std::filesystem::path root_;
};
