/*
 * Finds the program through the /proc/self/exe link and changes the working directory with chdir.
 */
#include <unistd.h>

#include <array>
#include <cerrno>

#include "os/program_folder.h"
#include "os/system_message.h"

std::string program_folder()
{
    std::array<char, 4096> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return {};
    // readlink writes no terminating null, so the length it returned has to bound the name.
    return folder_of_program(std::string_view(path.data(), static_cast<std::size_t>(length)), "/");
}

std::optional<std::string> enter_folder(const std::string& folder)
{
    if (chdir(folder.c_str()) == 0) return std::nullopt;
    return system_message(static_cast<std::uint32_t>(errno));
}
