// key_echo_latency: how long the running bingo program takes to show a key,
// measured from outside the program, as a user sees it: a key sent through
// XTEST, then the first change of the window (DAMAGE) whose pixels show the
// key's effect. For bench/whole_program.sh; any build of the program, old or
// new, is measured the same way.
//
//   key_echo_latency prompt|card [--keys N] [--shots FOLDER]
//
// prompt: at a line-entry prompt (the File prompt), N/2 letters, then as
//         many Backspaces, so the entry is as it was (default N = 20);
// card:   on the card, its cursor frame resting on the centre cell, N arrows,
//         Right and Left in turn (default N = 20).
// --shots keeps each timed echo as FOLDER/echo-NN-KEY.ppm, to check by eye
// that what was timed is the key's echo.
//
// Prints one line: the median and the worst latency. Exits 1 when it cannot
// measure (no window, no prompt, no echo within 2 s), 2 on a wrong call.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "card_echo.h"
#include "prompt_echo.h"

namespace {

constexpr auto window_wait = std::chrono::seconds(15);
constexpr char caption[] = "Tavrick's BINGO!";

struct Options {
    std::string place;
    int keys = 20;
    std::string shots;
};

std::optional<Options> parse_options(int argc, char** argv)
{
    if (argc < 2) {
        return std::nullopt;
    }
    Options options;
    options.place = argv[1];
    for (int index = 2; index + 1 < argc; index += 2) {
        const std::string_view name = argv[index];
        if (name == "--keys") {
            options.keys = std::atoi(argv[index + 1]);
        } else if (name == "--shots") {
            options.shots = argv[index + 1];
        } else {
            return std::nullopt;
        }
    }
    const bool even_args = argc % 2 == 0;
    const bool known_place = options.place == "prompt" || options.place == "card";
    if (!even_args || !known_place || options.keys < 2 || options.keys % 2 != 0) {
        return std::nullopt;
    }
    return options;
}

double milliseconds(EchoClock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

void print_summary(const Options& options, std::vector<EchoClock::duration> latencies)
{
    std::sort(latencies.begin(), latencies.end());
    const std::size_t middle = latencies.size() / 2;
    const double median = latencies.size() % 2 != 0
                              ? milliseconds(latencies[middle])
                              : (milliseconds(latencies[middle - 1]) + milliseconds(latencies[middle])) / 2;
    const char* keys = options.place == "prompt" ? "letters and Backspace at the File prompt"
                                                 : "Right and Left on the card";
    std::printf("key to echo: median %.1f ms, worst %.1f ms (%zu keys, %s)\n", median,
                milliseconds(latencies.back()), latencies.size(), keys);
}

}  // namespace

int main(int argc, char** argv)
{
    const auto options = parse_options(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: key_echo_latency prompt|card [--keys EVEN-NUMBER] [--shots FOLDER]\n");
        return 2;
    }
    try {
        WatchedWindow window(caption, window_wait);
        window.focus();
        int shot = 0;
        const EchoSeen seen = [&](const std::string& key_name) {
            if (!options->shots.empty()) {
                char name[64];
                std::snprintf(name, sizeof name, "/echo-%02d-%s.ppm", ++shot, key_name.c_str());
                rgb_image_write_ppm(window.read(window.whole()), options->shots + name);
            }
        };
        KeyPauses pauses;
        print_summary(*options, options->place == "prompt"
                                    ? time_prompt_echoes(window, options->keys / 2, pauses, seen)
                                    : time_card_echoes(window, options->keys, pauses, seen));
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "key_echo_latency: %s\n", failure.what());
        return 1;
    }
}
