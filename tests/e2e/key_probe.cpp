// key_probe [--key-state]: the program's own runtime around a routine that
// shows what the keyboard layer delivers. It opens the page, fills it with a
// test picture (colour number (x + y) & 255 at pixel (x, y), which the window
// tests compare with the screen) and then, each frame, writes every key code that key_read returns as hexadecimal bytes,
// one line a key ("00 48" for Up). With --key-state it also writes the
// key-state query's answer for the Up arrow (virtual key 38) whenever it
// changes ("GetKeyState(38) = 8000"). Each line is flushed at once, so a
// test can read it while the probe runs. It runs until its window is closed.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "keyboard/key_queue.h"
#include "platform/runtime.h"
#include "backend_linux/sdl_back_end.h"
#include "platform/program.h"
#include "platform/timer.h"

namespace {

constexpr VirtualKey up_arrow_key{38};
constexpr double frames_per_second = 60;

void write_line(const std::string& line)
{
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::string hex_bytes(const Text& key)
{
    std::string line;
    for (unsigned char byte : key) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", byte);
        if (!line.empty()) line += ' ';
        line += hex;
    }
    return line;
}

// Every colour number, on every row, each diagonal in one colour.
void draw_test_picture(Screen& page)
{
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) page.at(x, y) = static_cast<std::uint8_t>((x + y) & 255);
    }
}

void probe(Runtime& runtime, bool report_key_state)
{
    screen_open(runtime, 640, 240, mode_graphics);
    screen_set_title(runtime, "bingo key probe");  // what the tests look for
    statement_boundary(runtime);
    draw_test_picture(*runtime.page);
    std::optional<std::int16_t> last_state;
    for (;;) {
        const Text key = key_read(runtime.keys, runtime.errors);
        if (!key.empty()) write_line(hex_bytes(key));
        if (report_key_state) {
            const std::int16_t state = runtime.hooks.get_key_state(up_arrow_key);
            if (state != last_state) {
                char line[32];
                std::snprintf(line, sizeof line, "GetKeyState(%d) = %04X", static_cast<int>(up_arrow_key),
                              static_cast<unsigned>(static_cast<std::uint16_t>(state)));
                write_line(line);
                last_state = state;
            }
        }
        statement_boundary(runtime);
        screen_display(runtime);
        statement_boundary(runtime);
        frame_limit(runtime.frame, runtime.clock, runtime.errors, frames_per_second, runtime.application_sleep);
        statement_boundary(runtime);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const bool report_key_state = argc > 1 && std::strcmp(argv[1], "--key-state") == 0;
    SdlBackEnd back_end;
    return run_program(back_end, [report_key_state](Runtime& runtime) { probe(runtime, report_key_state); });
}
