// The headless harness itself: the main thread's passes played on the test
// thread, so whole runs of the application are deterministic and quick.
#include "headless_bingo.h"

#include <algorithm>

#include "screen/font.h"

// Plays the main thread without a window: the constructor fills the runtime's hooks and wakes with
// lambdas, and application code then runs on the caller's thread. Its sleeps and waits turn into
// main_loop_pass, which moves now_ms on, checks for the end, may show a frame and feeds a scripted
// key. The lambdas hold this, so the object must stay at its address while the runtime is in use.
// Frames are kept in last_frame and handed to on_frame, and text_at reads characters back from a
// page through the font.
HeadlessBingo::HeadlessBingo(std::uint32_t day_ms_at_start)
{
    rt.clock.ticks_at_start = now_ms;
    rt.clock.day_ms_at_start = day_ms_at_start;
    rt.hooks.ticks = [this] { return now_ms; };
    rt.hooks.sleep = [this](std::uint32_t ms) { main_loop_pass(ms); };
    // Only the condition ends this loop. A pass that finds the run over just raises flags, so the
    // condition has to take notice of them.
    rt.hooks.wait_until = [this](const std::function<bool()>& condition) {
        while (!condition()) main_loop_pass(16);
    };
    // Passes until the condition holds or the clock reaches the deadline,
    // which the last pass meets exactly.
    rt.hooks.wait_until_tick = [this](const std::function<bool()>& condition, std::uint32_t deadline) {
        while (!condition()) {
            // The signed difference stays right when the tick counter wraps past zero. With 40 ms
            // left the passes are 16, 16 and 8; a deadline already reached gives 0 or less and
            // returns without a pass.
            const auto left = static_cast<std::int32_t>(deadline - now_ms);
            if (left <= 0) return;
            main_loop_pass(static_cast<std::uint32_t>(std::min(left, 16)));
        }
    };
    rt.hooks.present = [this] { present(); };
    // Once the application presents by itself, the main thread shows each
    // frame handed over as it is woken for it.
    rt.lifecycle.main_wake = {[](void* self) {
                                  auto& bingo = *static_cast<HeadlessBingo*>(self);
                                  if (bingo.rt.presentation.auto_present.load() == 0) bingo.present_offered();
                              },
                              this};
    rt.lifecycle.frame_wake = rt.lifecycle.main_wake;
    rt.hooks.ask_yes_no = [this](const std::string& body, const std::string& caption) {
        dialogs.push_back({body, caption});
        // The dialog is stored before this test, so with a limit of 40 the 41st gets No, even if
        // scripted answers remain.
        if (dialogs.size() > most_dialogs) return DialogAnswer::no;
        if (answers.empty()) return DialogAnswer::yes;
        const DialogAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    };
    rt.hooks.get_key_state = [this](VirtualKey virtual_key) {
        // Windows reports a held key in the top bit of the state. As a signed 16-bit number 0xFF80
        // is -128, so a sign test and a top-bit test both see the key down.
        return static_cast<std::int16_t>(held(virtual_key) ? 0xFF80 : 0);
    };
    // A global key is known to the harness by its Windows virtual key.
    rt.hooks.global_key_down = [this](const PhysicalKey& key) { return held(VirtualKey{key.virtual_key}); };
}

void HeadlessBingo::present()
{
    ++frames;
    last_frame = *rt.page;
    if (on_frame) on_frame(*rt.page, app);
}

// The main thread's own presentation: the frame the application handed over
// last, never the page itself.
void HeadlessBingo::present_offered()
{
    // With no frame taken, the count and last_frame stay as they were.
    if (!presentation_take(rt.presentation, offered, offers_taken)) return;
    ++frames;
    Screen frame = make_page(offered.width, offered.height, offered.mode, &rt.errors);
    frame.pixels = offered.pixels;
    frame.palette = offered.palette;
    last_frame = frame;
    if (on_frame) on_frame(frame, app);
}

void HeadlessBingo::main_loop_pass(std::uint32_t ms)
{
    now_ms += ms;
    ++passes;
    Lifecycle& life = rt.lifecycle;
    const bool closed = close_at_ms && now_ms >= *close_at_ms;
    // The program's own end and the close button are ordinary ends; gave_up marks just the time
    // limit. The stop is requested through flags and not thrown from here, and this pass shows no
    // frame and feeds no key.
    if (life.program_ended.load() || closed || now_ms > give_up_ms) {
        if (!life.program_ended.load() && !closed) gave_up = true;
        life.stop_requested.store(true);
        life.event_pending.store(true);
        return;
    }
    if (rt.presentation.auto_present.load() == 1 && passes % 2 == 0) present_offered();
    // At most one key goes in per pass, so keys due together arrive in successive passes. Only the
    // front entry is looked at, so the script must be in time order.
    if (!script.empty() && script.front().at_ms <= now_ms) {
        const Text& key = script.front().key;
        // Two characters mean an extended key, a zero and then the scan code: key_left goes in as
        // (0, 'K'), while "a" goes in as ('a', 1). An entry needs at least one character.
        if (key.size() == 2) {
            key_queue_put(rt.keys, 0, static_cast<std::uint8_t>(key[1]));
        } else {
            key_queue_put(rt.keys, static_cast<std::uint8_t>(key[0]), 1);
        }
        script.pop_front();
    }
}

bool run_step(HeadlessBingo& bingo, const std::function<void()>& step)
{
    try {
        step();
    } catch (const ProgramStop&) {
        // Tells a stop forced by the time limit from any other. Exceptions of other types pass
        // through to the caller.
        return !bingo.gave_up;
    }
    return true;
}

bool run_whole(HeadlessBingo& bingo)
{
    return run_step(bingo, [&bingo] { run_bingo_with(bingo.rt, bingo.app); });
}

void open_page(HeadlessBingo& bingo) { screen_open(bingo.rt, 640, 240, mode_graphics); }

// Built from single characters, because a string literal would be cut off at the leading zero.
Text extended_key(char scan_letter) { return Text{'\0', scan_letter}; }

std::uint32_t type_text(HeadlessBingo& bingo, std::uint32_t start_ms, const std::string& typed, std::uint32_t gap_ms)
{
    std::uint32_t at = start_ms;
    for (char c : typed) {
        // Appends without sorting, so start_ms must not lie before keys already in the script.
        // Typing "42" from 2000 with a gap of 30 gives keys at 2000 and 2030 and returns 2060.
        bingo.script.push_back({at, Text(1, c)});
        at += gap_ms;
    }
    return at;
}

namespace {

bool glyph_matches(const Screen& page, int x0, int y0, int code)
{
    for (int y = 0; y < glyph_height; ++y) {
        const std::uint8_t bits = font_8x8[static_cast<std::size_t>(code * glyph_height + y)];
        for (int x = 0; x < 8; ++x) {
            const bool ink = page.at(x0 + x, y0 + y) != 0;
            const bool glyph = (bits & (0x80 >> x)) != 0;
            // The match is exact both ways: stray ink fails a cell as much as missing ink does.
            if (ink != glyph) return false;
        }
    }
    return true;
}

}  // namespace

std::string text_at(const Screen& page, int row, int column, int length)
{
    std::string text;
    // Rows and columns count from 1, so column 1 covers pixels 0 to 7. The text stops at the
    // page's right edge and may be shorter than length.
    for (int c = column; c < column + length && c <= page.text_columns(); ++c) {
        char found = '?';
        for (int code = 32; code < 127; ++code) {
            if (glyph_matches(page, (c - 1) * 8, (row - 1) * 8, code)) {
                found = static_cast<char>(code);
                break;
            }
        }
        text += found;
    }
    return text;
}

std::string row_text(const Screen& page, int row)
{
    std::string text = text_at(page, row, 1, page.text_columns());
    // For a row of blanks the search gives npos, and npos + 1 wraps to 0, so the whole text is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}
