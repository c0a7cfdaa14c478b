// Writes the window icon as a Windows icon file, the one the Windows build
// puts into bingo.exe:  bingo_write_icon backend_win32/bingo.ico
// A unit test checks that the file kept there is what this writes.

#include <cstdio>

#include "presentation/window_icon_file.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: bingo_write_icon FILE.ico\n", stderr);
        return 2;
    }
    const std::vector<std::uint8_t> bytes = window_icon_file(make_window_icon());
    std::FILE* file = std::fopen(argv[1], "wb");
    if (file == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written ? 0 : 1;
}
