#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/bingo_app.h"
#include "app/command_line.h"
#include "backend_sdl/sdl_back_end.h"
#include "os/program_folder.h"
#include "platform/program.h"

namespace {

// The folder the user started the program in, before it enters its own.
std::string start_folder()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

// The program reads only regular files, from their first byte on: a list
// it could not read would only end in an error dialog in the window.
ListFound examine_list(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {ListKind::nothing, {}};
        return {ListKind::unreadable, std::strerror(errno)};
    }
    if (S_ISDIR(status.st_mode)) return {ListKind::folder, {}};
    if (!S_ISREG(status.st_mode)) return {ListKind::not_a_file, {}};
    const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (handle < 0) return {ListKind::unreadable, std::strerror(errno)};
    char first = 0;
    const ssize_t got = ::read(handle, &first, 1);
    const int reason = errno;
    ::close(handle);
    if (got < 0) return {ListKind::unreadable, std::strerror(reason)};
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    const CommandLine line = parse_command_line(std::vector<std::string>(argv + 1, argv + argc),
                                                {start_folder(), program_folder()}, examine_list);
    if (line.error) {
        std::fprintf(stderr, "bingo: %s\n", line.error->c_str());
        if (line.usage_error) std::fputs("Try 'bingo --help' for more.\n", stderr);
        return 2;
    }
    if (line.help) {
        std::fwrite(bingo_usage_text.data(), 1, bingo_usage_text.size(), stdout);
        return 0;
    }
    if (line.version) {
        std::printf("bingo %s\n", BINGO_VERSION);
        return 0;
    }
    SdlBackEnd back_end;
    return run_program(back_end, [typed = line.typed_ahead](Runtime& runtime) {
        runtime.typed_ahead = typed;
        run_bingo(runtime);
    });
}
