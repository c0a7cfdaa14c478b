/*
 * Turns the program's arguments into either a short answer with an exit code or a running program.
 * The window options are taken out first, and what they leave goes to the command-line parser.
 * Errors, help and version return before the back end is told which window to make. Otherwise the
 * keys to type ahead and the chosen global keys are handed on to the run.
 */
#include "app/bingo_main.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/global_keys_option.h"
#include "app/run_bingo.h"
#include "app/window_options.h"
#include "os/program_folder.h"
#include "platform/program.h"

namespace {

// The folder the user started the program in, before it enters its own.
std::string start_folder()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    // An empty result stands for an unknown start folder, and the parser then leaves a relative
    // list name relative.
    if (error) return {};
    const std::u8string name = folder.u8string();
    return std::string(name.begin(), name.end());
}

}  // namespace

int bingo_main(const std::vector<std::string>& arguments, BackEnd& back_end)
{
    const WindowOptions window = take_window_options(arguments);
    if (window.error) {
        back_end.tell_user(StandardStream::error, "bingo: " + *window.error + "\n");
        return 2;
    }
    const CommandLine line = parse_command_line(window.rest, {start_folder(), program_folder()}, probe_path);
    if (line.error) {
        // One text, so that a user without a console reads it in one box.
        std::string message = "bingo: " + *line.error + "\n";
        if (line.usage_error) message += "Try 'bingo --help' for more.\n";
        back_end.tell_user(StandardStream::error, message);
        return 2;
    }
    if (line.help) {
        back_end.tell_user(StandardStream::output, std::string(bingo_usage_text) + "\n" + global_keys_help_text() +
                                                       std::string(window_options_usage_text));
        return 0;
    }
    if (line.version) {
        back_end.tell_user(StandardStream::output, std::string("bingo ") + BINGO_VERSION + "\n");
        return 0;
    }
    back_end.choose_window(window.choice);
    // The lambda holds its own copies of both values. typed_ahead is set before run_bingo starts,
    // so the keys are in place by the time of the prompts.
    return run_program(back_end, [typed = line.typed_ahead, keys = line.global_keys](Runtime& runtime) {
        runtime.typed_ahead = typed;
        run_bingo(runtime, keys);
    });
}
