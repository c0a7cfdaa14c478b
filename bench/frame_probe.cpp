// The bingo program with its presentations timed, for bench/whole_program.sh:
// the same start-up, threads and application, with the presentation hook
// wrapped so that each frame, once it is on screen, writes its time to a log.
//
//   frame_probe LOG
//
// LOG receives one line per presented frame: microseconds on the monotonic
// clock, then the program's tick counter and the frame limiter's mark, which
// tell why two frames came close together. Lines are written as they come,
// so the log can be read while the program runs.

#include <chrono>
#include <cstdio>

#include "app/bingo_app.h"
#include "platform/runtime.h"
#include "platform/sdl/program.h"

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
    return run_program([log](Runtime& runtime) {
        // The hooks are in place before the application thread starts.
        const auto present = runtime.hooks.present;
        runtime.hooks.present = [present, log, &runtime] {
            present();
            std::fprintf(log, "%lld %u %.3f\n", monotonic_microseconds(), runtime.clock.ticks(),
                         runtime.frame.frame_mark);
        };
        run_bingo(runtime);
    });
}
