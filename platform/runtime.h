#pragma once
// Everything the application thread works with, made once at start-up: the
// page, the key queue, the generator, the file table, the error state, the
// lifecycle flags, the clock, and the hooks through which the pure layers
// reach the window and the operating system. Tests make their own Runtime
// with hooks of their own.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <span>
#include <string>

#include "errors/error_state.h"
#include "keyboard/global_key_names.h"
#include "keyboard/key_queue.h"
#include "keyboard/windows_virtual_keys.h"
#include "platform/lifecycle.h"
#include "platform/timer.h"
#include "presentation/presentation_share.h"
#include "screen/screen.h"
#include "values/file_reader.h"
#include "values/random.h"

enum class DialogAnswer { yes, no, not_shown };

struct PlatformHooks {
    TickSource ticks;  // millisecond tick counter
    Sleeper sleep;     // sleep(0) yields
    // Sleeps until the condition, made of lifecycle flags, holds. The program
    // sleeps on the lifecycle's wake-up; a test that plays the main thread
    // itself plays it here.
    std::function<void(const std::function<bool()>& condition)> wait_until;
    // The same, but only until the tick counter (ticks) reaches `deadline`,
    // less than 2^31 ms away; the condition may also test the key queue,
    // whose keys are announced to the lifecycle's waiters. It may return
    // sooner: the caller tests again. The program sleeps on the lifecycle's
    // wake-up with a timeout; a test plays it in virtual time.
    std::function<void(const std::function<bool()>& condition, std::uint32_t deadline)> wait_until_tick;
    // Presents the visible page now and returns when the window shows it
    // (the hand-overs of presentation, which must keep their order).
    std::function<void()> present;
    // Show the page now (screen_display), or the frame screen_display handed
    // over (at the application's pause), on the application thread itself
    // where the window allows it; false when the main thread must show it.
    // The page's updates wait for send_page_shown_here, the frame's go out
    // at once.
    std::function<bool()> show_page_here;
    std::function<bool()> show_handed_frame;
    std::function<void()> send_page_shown_here;
    std::function<void(const Text&)> set_title;
    std::function<DialogAnswer(const std::string& body, const std::string& caption)> ask_yes_no;
    // The key-state query for a Windows virtual-key code: bit 15 down, bit 0 toggled.
    std::function<std::int16_t(VirtualKey)> get_key_state;
    // The card's global keys. From listen_global_keys(keys) on the back end
    // follows those keys through the system's own key events, so a tap
    // between two polls is not lost; listen_global_keys({}) stops it.
    // global_key_down(key): whether the key was down at any moment since it
    // was last asked about.
    std::function<void(std::span<const PhysicalKey> keys)> listen_global_keys;
    std::function<bool(const PhysicalKey& key)> global_key_down;
};

struct Runtime {
    Lifecycle lifecycle;
    ErrorState errors;
    // The visible page and drawing target: the application thread's own
    // (presentation/presentation_share.h says when the main thread may read it).
    std::unique_ptr<Screen> page;
    PresentationShare presentation;
    KeyQueue keys;
    RandomGenerator random;
    FileTable files;
    Clock clock;
    FrameLimiter frame;
    PlatformHooks hooks;
    // The application's own sleeps (the frame limiter's among them): a frame
    // screen_display handed over is first shown, or the main thread woken
    // for it.
    Sleeper application_sleep;
    // Keys typed for the user before any key of the keyboard (a list and a
    // seed given on the command line): keyboard line entry takes them first,
    // character by character, as if they were typed.
    Text typed_ahead;
    // screen_display handed a frame over, and it was neither shown nor the
    // main thread woken for it yet: that happens when the application next
    // pauses (see deliver_handed_frame). The application thread's own.
    bool frame_wake_owed = false;
    // screen_display showed the page here and its updates were not sent
    // yet: they go out as the application next pauses (see
    // send_shown_page). The application thread's own.
    bool page_send_owed = false;

    Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
};

// Thrown by program_end and the stop points; only the application thread's
// top level catches it. Run-time errors are never exceptions.
struct ProgramStop {};

// Called after every statement of the application.
inline void statement_boundary(Runtime& runtime, std::source_location where = std::source_location::current());
void statement_check(Runtime& runtime, std::uint32_t statement);
[[noreturn]] void program_end(Runtime& runtime);
// The application's own end: program_ended, then program_end.
[[noreturn]] void application_end(Runtime& runtime);

// Page operations that cross threads.
// While presentation is automatic: hands the page as it is now to the main
// thread (a finished frame to show).
void screen_offer_frame(Runtime& runtime);
// Hands the page as it is now to the main thread and wakes it to show it.
void hand_frame_over(Runtime& runtime);
// While presentation is automatic: shows the page as it is now on this
// thread where the window allows it (hooks.show_handed_frame), else hands it
// over as screen_offer_frame does. For a frame that comes alone, a prompt's
// echo or its cursor's blink, which would otherwise wake the main thread
// for that frame alone.
void screen_show_frame_here(Runtime& runtime);
// Delivers the frame screen_display handed over, if that was not done yet:
// shows it here where the window allows it (hooks.show_handed_frame), which
// spares the main thread a wake-up each frame, or else wakes the main thread
// for it. screen_display leaves this to the application's next pause
// (application_sleep, the frame limiter's sleep included, a statement check,
// its end, or its next frame), so a woken main thread starts while the
// application thread sleeps rather than taking the processor from it while it
// still draws.
void deliver_handed_frame(Runtime& runtime);
// Sends the updates of the page screen_display showed here, if they still
// wait. screen_display leaves them to the application's next pause, as it
// does a frame it hands over (deliver_handed_frame sends them, and so does
// the program before any other wait of the application thread), so the
// display takes the frame while this thread sleeps rather than while it
// still runs; a second screen_display before a pause sends both.
void send_shown_page(Runtime& runtime);
void screen_open(Runtime& runtime, std::int64_t width, std::int64_t height, std::int64_t mode);
void screen_set_title(Runtime& runtime, const Text& title);
void screen_display(Runtime& runtime);
// Switches presentation from the main thread to the application's requests:
// auto_present becomes 0 and the page is presented once more before this
// returns. Stops the application thread when a stop is requested meanwhile.
void hand_over_presentation(Runtime& runtime);

inline void statement_boundary(Runtime& runtime, std::source_location where)
{
    if (runtime.lifecycle.event_pending.load(std::memory_order_acquire)) {
        statement_check(runtime, static_cast<std::uint32_t>(where.line()));
    }
}
