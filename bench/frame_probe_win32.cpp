// bingo.exe with its presentations timed, for bench/wine_program.sh: the
// Windows build's start-up, threads and application; each frame, once it is
// on screen, writes its time to a log, as frame_probe.cpp does on Linux.
//
//   frame_probe.exe LOG [--scale N] [--on-top]
//
// LOG receives one line per presented frame: microseconds of the
// performance counter, the program's tick counter, and how many frames so
// far were replaced by a newer one before they were shown. The window
// options are the program's own; the list and the seed are typed at its
// prompts.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/run_bingo.h"
#include "app/window_options.h"
#include "backend_win32/win32_back_end.h"
#include "os/program_arguments.h"
#include "os/wide_text_win32.h"
#include "platform/program.h"
#include "platform/runtime.h"

namespace {

long long counter_microseconds()
{
    static const long long frequency = [] {
        LARGE_INTEGER f{};
        QueryPerformanceFrequency(&f);
        return static_cast<long long>(f.QuadPart);
    }();
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    // In two parts, so that a counter of many days does not overflow.
    const long long count = now.QuadPart;
    return count / frequency * 1'000'000 + count % frequency * 1'000'000 / frequency;
}

}  // namespace

int main(int argc, char** argv)
{
    Win32BackEnd back_end;
    std::vector<std::string> arguments = program_arguments(argc, argv);
    const std::string log_name = arguments.empty() ? std::string() : arguments.front();
    if (!arguments.empty()) arguments.erase(arguments.begin());
    const WindowOptions window = take_window_options(arguments);
    if (log_name.empty() || window.error || !window.rest.empty()) {
        // A windowed program has no console of its own: the back end finds
        // the caller's, or a message box.
        back_end.tell_user(StandardStream::error, (window.error ? "frame_probe: " + *window.error + "\n" : "") +
                                                      "usage: frame_probe LOG [--scale N] [--on-top]\n");
        return 2;
    }
    // Opened before the program enters its own folder, so a relative name
    // means what it meant to the caller. The name is taken as UTF-8.
    std::FILE* log = _wfopen(wide_of_utf8(log_name).c_str(), L"w");
    if (log == nullptr) {
        back_end.tell_user(StandardStream::error, "frame_probe: cannot write " + log_name + "\n");
        return 2;
    }
    back_end.choose_window(window.choice);
    // The frames may be shown by the main thread or by the application
    // thread. Each line goes out in one fwrite, which holds the stream's
    // lock, and is flushed at once: Microsoft's C library buffers a
    // line-buffered stream fully, so the reader would see nothing until the
    // buffer filled.
    return run_program(back_end, [](Runtime& runtime) { run_bingo(runtime); },
                       [log](const Runtime& runtime) {
                           char line[80];
                           const int length = std::snprintf(
                               line, sizeof line, "%lld %u %llu\n", counter_microseconds(), runtime.clock.ticks(),
                               static_cast<unsigned long long>(runtime.presentation.skipped.load()));
                           if (length <= 0) return;
                           std::fwrite(line, 1, static_cast<std::size_t>(length), log);
                           std::fflush(log);
                       });
}
