#include "app/bingo_main.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/run_bingo.h"
#include "app/command_line.h"
#include "app/global_keys_option.h"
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
    const CommandLine line = parse_command_line(std::vector<std::string>(argv + 1, argv + argc),
                                                {start_folder(), program_folder()}, probe_path);
    if (line.error) {
        std::fprintf(stderr, "bingo: %s\n", line.error->c_str());
        if (line.usage_error) std::fputs("Try 'bingo --help' for more.\n", stderr);
        return 2;
    }
    if (line.help) {
        std::fwrite(bingo_usage_text.data(), 1, bingo_usage_text.size(), stdout);
        std::printf("\n%s", global_keys_help_text().c_str());
        return 0;
    }
    if (line.version) {
        std::printf("bingo %s\n", BINGO_VERSION);
        return 0;
    }
    return run_program(back_end, [typed = line.typed_ahead, keys = line.global_keys](Runtime& runtime) {
        runtime.typed_ahead = typed;
        run_bingo(runtime, keys);
    });
}
