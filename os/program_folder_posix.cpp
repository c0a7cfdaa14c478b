#include <unistd.h>

#include <array>

#include "os/program_folder.h"

std::string program_folder()
{
    std::array<char, 4096> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return {};
    return folder_of_program(std::string_view(path.data(), static_cast<std::size_t>(length)), "/");
}

void enter_program_folder()
{
    const std::string folder = program_folder();
    if (folder.empty() || chdir(folder.c_str()) != 0) return;
}
