#pragma once
// A file that each fuzz input is written into, for code that reads files by
// name.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "tests/support/temp_files.h"

// One scratch file for the whole run, on tmpfs when there is one: rewriting
// a file on a disk file system is slow enough to halve the run rate.
class ScratchFile {
public:
    ScratchFile()
    {
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path folder =
            std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        TempFile file = temp_file_create("bingo-fuzz", folder);
        handle_ = file.handle;
        name_ = std::move(file.name);
    }
    ~ScratchFile()
    {
        ::close(handle_);
        ::unlink(name_.c_str());
    }

    void replace(const std::uint8_t* data, std::size_t size)
    {
        if (::ftruncate(handle_, 0) != 0) std::abort();
        std::size_t written = 0;
        while (written < size) {
            const ssize_t got = ::pwrite(handle_, data + written, size - written, static_cast<off_t>(written));
            if (got <= 0) std::abort();
            written += static_cast<std::size_t>(got);
        }
    }

    const std::string& name() const { return name_; }

private:
    int handle_ = -1;
    std::string name_;
};
