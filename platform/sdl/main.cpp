/*
 * Settles usage errors, help and version from the command line alone, with exit codes 2, 0 and 0,
 * and otherwise hands run_program a routine that runs the application.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/bingo_app.h"
#include "app/command_line.h"
#include "platform/runtime.h"
#include "platform/sdl/program.h"

namespace {

// The folder the user started the program in, before it enters its own.
std::string start_folder()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

bool list_exists(const std::string& path)
{
    std::error_code error;
    // A query that fails, for instance inside an unreadable folder, gives false instead of
    // throwing.
    return std::filesystem::exists(path, error);
}

}  // namespace

int main(int argc, char** argv)
{
    const CommandLine line = parse_command_line(std::vector<std::string>(argv + 1, argv + argc), start_folder(),
                                                list_exists);
    if (line.error) {
        std::fprintf(stderr, "bingo: %s\nTry 'bingo --help' for more.\n", line.error->c_str());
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
    // The typed text is captured by value and stored in the runtime on the application thread,
    // before run_bingo starts.
    return run_program([typed = line.typed_ahead](Runtime& runtime) {
        runtime.typed_ahead = typed;
        run_bingo(runtime);
    });
}
