// The bingo program with its presentations timed, for bench/whole_program.sh:
// the same start-up, threads and application; each frame, once the main
// thread has put it on screen, writes its time to a log.
//
//   frame_probe LOG
//
// LOG receives one line per presented frame: microseconds on the monotonic
// clock, the program's tick counter, and how many frames so far were
// replaced by a newer one before they were shown. Lines are written as they
// come, so the log can be read while the program runs.

#include <chrono>
#include <cstdio>

#include "app/run_bingo.h"
#include "platform/runtime.h"
#include "backend_sdl/sdl_back_end.h"
#include "platform/program.h"

namespace {

long long monotonic_microseconds()
{
    const auto since_epoch = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(since_epoch).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: frame_probe LOG\n");
        return 2;
    }
    // Opened before the program enters its own folder, so a relative name
    // means what it meant to the caller.
    std::FILE* log = std::fopen(argv[1], "w");
    if (log == nullptr) {
        std::perror(argv[1]);
        return 2;
    }
    std::setvbuf(log, nullptr, _IOLBF, 0);
    SdlBackEnd back_end;
    return run_program(back_end, [](Runtime& runtime) { run_bingo(runtime); },
                       [log](const Runtime& runtime) {
                           std::fprintf(log, "%lld %u %llu\n", monotonic_microseconds(), runtime.clock.ticks(),
                                        static_cast<unsigned long long>(runtime.presentation.skipped.load()));
                       });
}
