#pragma once
// Another program's handle on a file, for the tests of what Windows does
// when two openers share a file (tests/values/other_opener_win32.cpp). Apart
// from the tests themselves, since windows.h declares a function OpenFileRecord
// that hides the reader's record of that name.

#include <string>
#include <string_view>

#include "os/system_file.h"

enum class OtherAccess { write, read_write };
// What the other opener lets everyone else do while it holds the file.
enum class OtherSharing { nothing, write, read_and_write };

class OtherOpener {
public:
    OtherOpener(const std::string& name, OtherAccess access, OtherSharing sharing);
    ~OtherOpener();
    OtherOpener(const OtherOpener&) = delete;
    OtherOpener& operator=(const OtherOpener&) = delete;

    bool opened() const { return handle_ != no_system_file; }
    SystemFile handle() const { return handle_; }
    // Writes at the end of the file.
    bool append(std::string_view bytes);
    // Locks the file's first byte against everyone else, or lets it go.
    bool lock_first_byte();
    bool unlock_first_byte();

private:
    SystemFile handle_ = no_system_file;
};

// Wine, unlike Windows, does not hold a read back at a range another handle
// has locked; it is known by the function its ntdll adds.
bool running_under_wine();
