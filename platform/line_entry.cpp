#include "platform/line_entry.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string_view>
#include <type_traits>

#include "keyboard/entry_fields.h"
#include "platform/runtime.h"
#include "screen/control_codes.h"
#include "screen/text_layer.h"

namespace {

constexpr std::uint32_t cursor_hidden_bit = 1u << 9;  // 512 ms on, 512 ms off
constexpr int cursor_height = 8;                      // one cell of the 8x8 font
constexpr int cell_width = 8;
constexpr std::size_t tab_width = 8;

struct EntryStart {
    std::int16_t column = 1;
    std::int16_t row = 1;
    std::uint8_t line_end_pending = 0;
};

// Where the blinking bar was drawn, so that hiding it undoes exactly that.
struct EntryCursor {
    bool drawn = false;
    int x = 0;
    int top = 0;
    std::uint8_t ink = 0;
};

struct LineEntry {
    LineEntry(Runtime& runtime_, std::span<const InputTarget> targets_, Screen& kept_, Screen& work_)
        : runtime(runtime_), targets(targets_), kept(kept_), work(work_),
          start{kept_.cursor_column, kept_.cursor_row, kept_.line_end_pending}
    {
    }

    Runtime& runtime;
    std::span<const InputTarget> targets;
    Screen& kept;  // the page as it was when the entry began
    Screen& work;  // where each redraw is composed before it goes to the page
    EntryStart start;
    Text entered;
    Text accepted;
    EntryCursor cursor;
    std::size_t pending_tab_spaces = 0;
    // The page changed since it was last handed to the presenting thread.
    bool unshown = true;
};

std::optional<Screen> page_snapshot(const Screen& page)
{
    try {
        return page;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

// While the entry runs, only the pixels and the text cursor of the page
// change (echoed text is plain glyphs), so only they are copied back. This
// copies in place: the presenting thread keeps reading the same buffer.
void copy_page_over(Screen& to, const Screen& from)
{
    if (to.pixels.size() == from.pixels.size()) {
        std::copy(from.pixels.begin(), from.pixels.end(), to.pixels.begin());
    } else {
        to.pixels = from.pixels;
    }
    to.cursor_column = from.cursor_column;
    to.cursor_row = from.cursor_row;
    to.line_end_pending = from.line_end_pending;
}

void xor_cursor_bar(Screen& page, const EntryCursor& cursor)
{
    if (cursor.x < 0 || cursor.x >= page.width) return;
    const int bottom = std::min(cursor.top + cursor_height, static_cast<int>(page.height));
    for (int y = std::max(cursor.top, 0); y < bottom; ++y) page.at(cursor.x, y) ^= cursor.ink;
}

void show_cursor(LineEntry& entry)
{
    Screen& page = *entry.runtime.page;
    entry.cursor = {true, (page.cursor_column - 1) * cell_width, (page.cursor_row - 1) * cursor_height,
                    static_cast<std::uint8_t>(page.foreground & 0xFF)};
    xor_cursor_bar(page, entry.cursor);
    entry.unshown = true;
}

void hide_cursor(LineEntry& entry)
{
    if (!entry.cursor.drawn) return;
    xor_cursor_bar(*entry.runtime.page, entry.cursor);
    entry.cursor.drawn = false;
    entry.unshown = true;
}

// Shows or hides the cursor as the blink has it at tick `now`.
void update_cursor(LineEntry& entry, std::uint32_t now)
{
    const bool visible = (now & cursor_hidden_bit) == 0;
    if (visible == entry.cursor.drawn) return;
    if (visible) {
        show_cursor(entry);
    } else {
        hide_cursor(entry);
    }
}

// The page as it was at the start, plus the entered text from the entry start.
void redraw(LineEntry& entry)
{
    copy_page_over(entry.work, entry.kept);
    entry.work.cursor_column = entry.start.column;
    entry.work.cursor_row = entry.start.row;
    entry.work.line_end_pending = entry.start.line_end_pending;
    screen_print(entry.work, entry.entered, false);
    copy_page_over(*entry.runtime.page, entry.work);
    entry.unshown = true;
}

void clear_target(const InputTarget& target)
{
    std::visit(
        [](auto* variable) {
            if constexpr (std::is_same_v<decltype(variable), Text*>) {
                variable->clear();
            } else {
                *variable = 0;
            }
        },
        target);
}

// Stores the field when it is valid for the target's kind.
bool store_field(const InputTarget& target, const Text& field)
{
    return std::visit(
        [&field](auto* variable) {
            if constexpr (std::is_same_v<decltype(variable), Text*>) {
                *variable = field;
                return true;
            } else {
                const std::optional<std::int16_t> value = entry_integer16(field);
                if (value) *variable = *value;
                return value.has_value();
            }
        },
        target);
}

// Every field but the last was checked and stored while it was the last one.
bool check_and_store(LineEntry& entry)
{
    const std::optional<std::vector<Text>> fields = entry_split_fields(entry.entered, entry.targets.size());
    if (!fields) return false;
    const std::size_t last = fields->size() - 1;
    return store_field(entry.targets[last], (*fields)[last]);
}

// Takes back characters until the entry is valid again. With no target at
// all, even the empty line has no home; it is accepted as it is.
void settle(LineEntry& entry)
{
    while (!check_and_store(entry) && !entry.entered.empty()) {
        entry.entered.pop_back();
        redraw(entry);
    }
    entry.accepted = entry.entered;
}

// The tick at which the cursor next shows or hides: the next multiple of
// its half period after `now`.
std::uint32_t next_blink_tick(std::uint32_t now)
{
    return (now | (cursor_hidden_bit - 1)) + 1;
}

// The next one-character key, or nothing when a stop is requested.
std::optional<std::uint8_t> wait_for_key(LineEntry& entry)
{
    Runtime& runtime = entry.runtime;
    const std::atomic<bool>& stop_requested = runtime.lifecycle.stop_requested;
    for (;;) {
        // One reading of the clock serves the cursor and the end of the
        // wait, so the wait lasts exactly until the cursor's next change.
        const std::uint32_t now = runtime.hooks.ticks();
        update_cursor(entry, now);
        if (entry.pending_tab_spaces > 0) {
            --entry.pending_tab_spaces;
            return ' ';
        }
        if (!runtime.typed_ahead.empty()) {
            const auto typed = static_cast<std::uint8_t>(runtime.typed_ahead.front());
            runtime.typed_ahead.erase(0, 1);
            return typed;
        }
        if (entry.unshown) {
            screen_show_frame_here(runtime);
            entry.unshown = false;
        }
        // Asleep until a key comes (the main thread announces each one it
        // queues), a stop, or the next blink; while keys wait there is no
        // sleep at all, so a burst is taken key after key.
        runtime.hooks.wait_until_tick(
            [&] { return key_queue_waiting(runtime.keys) || stop_requested.load(std::memory_order_acquire); },
            next_blink_tick(now));
        if (stop_requested.load(std::memory_order_acquire)) return std::nullopt;
        const Text key = key_read(runtime.keys, runtime.errors);
        if (key.size() == 1) return static_cast<std::uint8_t>(key[0]);
    }
}

void type_character(LineEntry& entry, std::uint8_t code)
{
    if (entry.accepted.size() >= entry_longest) return;
    const char character = static_cast<char>(code);
    entry.accepted += character;
    screen_print(*entry.runtime.page, std::string_view(&character, 1), false);
    entry.entered = entry.accepted;
    entry.unshown = true;
}

// Runs the entry until Enter (true) or a stop request (false).
bool take_line(LineEntry& entry)
{
    for (;;) {
        settle(entry);
        const std::optional<std::uint8_t> code = wait_for_key(entry);
        hide_cursor(entry);
        if (!code) return false;
        switch (*code) {
        case control_code::carriage_return: return true;
        case control_code::backspace:
            if (!entry.entered.empty()) {
                entry.entered.pop_back();
                redraw(entry);
            }
            break;
        case control_code::tab: entry.pending_tab_spaces = tab_width - entry.accepted.size() % tab_width; break;
        case control_code::bell:
            screen_print(*entry.runtime.page, "\a", false);
            entry.unshown = true;
            break;
        default:
            if (entry_keeps_key(*code)) type_character(entry, *code);
            break;
        }
    }
}

}  // namespace

void keyboard_input(Runtime& runtime, std::span<const InputTarget> targets, bool end_line)
{
    // Start-up makes a page before the application runs; without one there
    // is nowhere to type.
    if (error_pending(runtime.errors) || !runtime.page) return;
    std::atomic<int>& auto_present = runtime.presentation.auto_present;
    // The main thread presents while the user types, the frames this entry
    // hands it as it changes the page.
    const int presentation_before = auto_present.load(std::memory_order_acquire);
    // The main thread shows only frames offered while it presents by
    // itself; the page as it is now goes first, so that nothing older can
    // show in the gap before the entry's first change.
    if (presentation_before == 0) hand_frame_over(runtime);
    auto_present.store(1, std::memory_order_release);
    {
        // Both failures are critical and end the process; should the
        // handler return, the entry simply does not happen.
        std::optional<Screen> kept = page_snapshot(*runtime.page);
        std::optional<Screen> work;
        if (kept) work = page_snapshot(*runtime.page);
        if (!kept || !work) {
            auto_present.store(presentation_before, std::memory_order_release);
            raise_error(runtime.errors, kept ? error_code::snapshot_second : error_code::snapshot_first);
            return;
        }
        LineEntry entry(runtime, targets, *kept, *work);
        for (const InputTarget& target : targets) clear_target(target);
        // A stop leaves the targets as they are; the caller ends the thread.
        if (!take_line(entry)) return;
        if (end_line) screen_print(*runtime.page, "", true);
    }
    if (presentation_before == 0) {
        hand_over_presentation(runtime);
    } else {
        screen_offer_frame(runtime);
    }
}
