// Opening real files on Windows: the reason the system gives for each
// failure and the run-time error it becomes. A missing file is
// file_not_found, a missing folder path_not_found; a folder opened as a file
// and a file that another handle holds for writing without sharing it are
// permission_denied. Windows checks sharing between handles, whoever holds
// them, so a handle of the test's own stands for the other program: an
// editor may rename, replace and delete a list the program holds open.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "errors/error_codes.h"
#include "os/system_file.h"
#include "tests/support/temp_files.h"

namespace {

// What Windows answers to an open as system_file_open asks for it.
DWORD windows_open_failure(const std::string& name)
{
    const HANDLE handle = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return GetLastError();
    CloseHandle(handle);
    return NO_ERROR;
}

// Another program's handle, open for writing and shared with no one.
class UnsharedWriter {
public:
    explicit UnsharedWriter(const std::string& name)
        : handle_(CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~UnsharedWriter()
    {
        if (opened()) CloseHandle(handle_);
    }
    UnsharedWriter(const UnsharedWriter&) = delete;
    UnsharedWriter& operator=(const UnsharedWriter&) = delete;
    bool opened() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

TEST(SystemFile, WhatWindowsRefusesAndTheErrorItBecomes)
{
    const TempDir dir("bingo-os");
    std::filesystem::create_directory(dir.path("folder"));
    const std::string held = dir.write("held.txt", "a,b");
    const UnsharedWriter writer(held);
    ASSERT_TRUE(writer.opened());

    struct Case {
        const char* what;
        std::string name;
        DWORD windows_error;
        std::uint32_t error;
    };
    using namespace error_code;
    for (const Case& c : {
             Case{"a missing file", dir.path("missing.txt"), ERROR_FILE_NOT_FOUND, file_not_found},
             Case{"a file in a missing folder", dir.path("nowhere\\list.txt"), ERROR_PATH_NOT_FOUND, path_not_found},
             Case{"a folder opened as a file", dir.path("folder"), ERROR_ACCESS_DENIED, permission_denied},
             Case{"a file held for writing without sharing", held, ERROR_SHARING_VIOLATION, permission_denied},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(windows_open_failure(c.name), c.windows_error);
        const SystemFileOpened opened = system_file_open(c.name);
        EXPECT_EQ(opened.error, c.error);
        EXPECT_EQ(opened.file, no_system_file);
    }
}

std::wstring wide(const std::string& ascii)
{
    return std::wstring(ascii.begin(), ascii.end());
}

std::string first_bytes(SystemFile file)
{
    std::array<std::uint8_t, 16> buffer{};
    const SystemFileRead read = system_file_read(file, buffer.data(), buffer.size());
    EXPECT_EQ(read.error, 0u);
    return std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(read.count));
}

// What an editor does to a list while the program holds it open: moves it
// aside to a backup, puts its new text in place under the list's name and
// deletes the backup. Without FILE_SHARE_DELETE the first step fails. (A
// rename straight over the open list needs the newer file systems' POSIX
// rename, which Wine lacks, so it is not asked here.)
TEST(SystemFile, AnOpenListMayBeMovedAsideReplacedAndDeleted)
{
    const TempDir dir("bingo-os");
    const std::string list = dir.write("list.txt", "old");
    const std::string saved = dir.write("list.txt.new", "new");
    const std::string backup = dir.path("list.txt.bak");
    const SystemFileOpened opened = system_file_open(list);
    ASSERT_EQ(opened.error, 0u);
    EXPECT_TRUE(MoveFileW(wide(list).c_str(), wide(backup).c_str())) << "moved: Windows error " << GetLastError();
    EXPECT_TRUE(MoveFileW(wide(saved).c_str(), wide(list).c_str())) << "replaced: Windows error " << GetLastError();
    EXPECT_TRUE(DeleteFileW(wide(backup).c_str())) << "deleted: Windows error " << GetLastError();
    EXPECT_EQ(first_bytes(opened.file), "old") << "the program reads on what it opened";
    const SystemFileOpened again = system_file_open(list);
    ASSERT_EQ(again.error, 0u);
    EXPECT_EQ(first_bytes(again.file), "new");
    system_file_close(opened.file);
    system_file_close(again.file);
}

}  // namespace
