#include "app/bingo_main.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/run_bingo.h"
#include "app/command_line.h"
#include "app/window_options.h"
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

}  // namespace

int bingo_main(int argc, char** argv, BackEnd& back_end)
{
    const WindowOptions window = take_window_options(std::vector<std::string>(argv + 1, argv + argc));
    if (window.error) {
        std::fprintf(stderr, "bingo: %s\n", window.error->c_str());
        return 2;
    }
    const CommandLine line = parse_command_line(window.rest, {start_folder(), program_folder()}, probe_path);
    if (line.error) {
        std::fprintf(stderr, "bingo: %s\n", line.error->c_str());
        if (line.usage_error) std::fputs("Try 'bingo --help' for more.\n", stderr);
        return 2;
    }
    if (line.help) {
        std::fwrite(bingo_usage_text.data(), 1, bingo_usage_text.size(), stdout);
        std::fwrite(window_options_usage_text.data(), 1, window_options_usage_text.size(), stdout);
        return 0;
    }
    if (line.version) {
        std::printf("bingo %s\n", BINGO_VERSION);
        return 0;
    }
    back_end.choose_window(window.choice);
    return run_program(back_end, [typed = line.typed_ahead](Runtime& runtime) {
        runtime.typed_ahead = typed;
        run_bingo(runtime);
    });
}
