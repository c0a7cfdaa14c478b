/*
 * Finds the executable through /proc and cuts off its name: /opt/bingo/run gives /opt/bingo.
 */
#include "backend_sdl/program_folder.h"

#include <unistd.h>

#include <array>

std::string program_folder()
{
    std::array<char, 4096> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return {};
    // readlink adds no terminating zero, so the length bounds the copy.
    std::string folder(path.data(), static_cast<std::size_t>(length));
    const std::size_t slash = folder.find_last_of('/');
    if (slash == std::string::npos) return {};
    // Keeps the slash of the root folder itself.
    folder.resize(slash == 0 ? 1 : slash);
    return folder;
}
