// The bingo program with its presentations timed, for bench/whole_program.sh:
// the same start-up, threads and application; each frame, once it is on
// screen, writes its time to a log.
//
//   frame_probe LOG [--scale N] [--on-top]
//
// LOG receives one line per presented frame: microseconds on the monotonic
// clock, the program's tick counter, and how many frames so far were
// replaced by a newer one before they were shown. Lines are written as they
// come, so the log can be read while the program runs. The window options
// are the program's own; the list and the seed are typed at its prompts.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/run_bingo.h"
#include "app/window_options.h"
#include "backend_linux/sdl_back_end.h"
#include "platform/program.h"
#include "platform/runtime.h"

namespace {

long long monotonic_microseconds()
{
    const auto since_epoch = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(since_epoch).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const WindowOptions window =
        take_window_options(argc > 2 ? std::vector<std::string>(argv + 2, argv + argc) : std::vector<std::string>{});
    if (argc < 2 || window.error || !window.rest.empty()) {
        if (window.error) std::fprintf(stderr, "frame_probe: %s\n", window.error->c_str());
        std::fprintf(stderr, "usage: frame_probe LOG [--scale N] [--on-top]\n");
        return 2;
    }
    // Opened before the program enters its own folder, so a relative name
    // means what it meant to the caller.
    std::FILE* log = std::fopen(argv[1], "w");
    if (log == nullptr) {
        std::perror(argv[1]);
        return 2;
    }
    // The presenting thread may be the main thread or the application
    // thread: each line is one call, and the stream's lock keeps it whole.
    std::setvbuf(log, nullptr, _IOLBF, 0);
    SdlBackEnd back_end;
    back_end.choose_window(window.choice);
    return run_program(back_end, [](Runtime& runtime) { run_bingo(runtime); },
                       [log](const Runtime& runtime) {
                           std::fprintf(log, "%lld %u %llu\n", monotonic_microseconds(), runtime.clock.ticks(),
                                        static_cast<unsigned long long>(runtime.presentation.skipped.load()));
                       });
}
