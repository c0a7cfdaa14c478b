/*
 * Drives the main thread: a pass serves the mailbox, takes window events, presents, then sleeps
 * until the earlier of the next presentation and the host's timed pass. The `presenting` lock
 * keeps the main and application threads from using the presenter at once. The application
 * thread's two show functions give up when the lock is taken, while sending held updates waits for
 * it.
 */
#include "platform/main_loop.h"

std::optional<std::uint32_t> earlier_tick(std::optional<std::uint32_t> a, std::optional<std::uint32_t> b)
{
    if (!a) return b;
    if (!b) return a;
    // With a = 0xFFFFFFF0 and b = 0x10 the difference reads as -32, so a counts as earlier
    // although its number is larger. This holds while the two lie less than 2^31 ticks apart.
    return static_cast<std::int32_t>(*a - *b) <= 0 ? a : b;
}

namespace {

bool program_ended(const MainLoop& loop)
{
    return loop.runtime.lifecycle.program_ended.load(std::memory_order_acquire);
}

}  // namespace

void main_loop_run(MainLoop& loop)
{
    loop.host.set_running_loop(&loop);
    while (main_loop_pass(loop)) {
    }
    loop.host.set_running_loop(nullptr);
}

bool main_loop_pass(MainLoop& loop)
{
    loop.host.honour_exit_request();
    if (program_ended(loop)) return false;
    mailbox_serve(loop.mailbox);
    if (!loop.host.pump_events()) return false;
    // Escape or Ctrl+Break among the events.
    if (program_ended(loop)) return false;
    const std::optional<std::uint32_t> next_presentation = main_loop_present(loop);
    loop.host.wait_for_work(earlier_tick(next_presentation, loop.host.next_timed_pass()), true);
    return true;
}

void main_loop_serve(MainLoop& loop)
{
    loop.host.honour_exit_request();
    // The shutdown waits for the main loop's next pass.
    if (program_ended(loop)) return;
    mailbox_serve(loop.mailbox);
    main_loop_present(loop);
}

std::optional<std::uint32_t> main_loop_present(MainLoop& loop)
{
    const std::lock_guard presenting(loop.runtime.presentation.presenting);
    PresentationShare& share = loop.runtime.presentation;
    if (share.auto_present.load(std::memory_order_acquire) == 0) {
        present_offered_frame(loop.presenter, share, loop.video);
        present_full_screen_change(loop.presenter, share, loop.video);
        return std::nullopt;
    }
    const bool full_screen_asked = share.full_screen_requests.load(std::memory_order_acquire) > 0;
    // Leaves `last_automatic` untouched, so the first frame after 32 ms or more of quiet goes out
    // without delay.
    if (!presentation_waiting(share) && !full_screen_asked) return std::nullopt;
    const std::uint32_t now = loop.host.ticks();
    // Unsigned subtraction survives the tick wrap. A last presentation at 1000 and a frame seen at
    // 1020 give 1032 as the due tick, which bounds the sleep of the pass.
    if (loop.last_automatic && now - *loop.last_automatic < automatic_presentation_ms) {
        return *loop.last_automatic + automatic_presentation_ms;
    }
    loop.last_automatic = now;
    if (!present_offered_frame(loop.presenter, share, loop.video)) {
        present_full_screen_change(loop.presenter, share, loop.video);
    }
    return std::nullopt;
}

bool present_page_on_application_thread(Presenter& presenter, PresentationShare& share, VideoOutput& video,
                                        const Screen& page)
{
    const std::unique_lock presenting(share.presenting, std::try_to_lock);
    return presenting.owns_lock() && present_page_as_is(presenter, share, video, page, Sending::held);
}

bool present_frame_on_application_thread(Presenter& presenter, PresentationShare& share, VideoOutput& video)
{
    const std::unique_lock presenting(share.presenting, std::try_to_lock);
    return presenting.owns_lock() && present_offered_frame_as_is(presenter, share, video);
}

void send_held_page_on_application_thread(Presenter& presenter, PresentationShare& share, VideoOutput& video)
{
    const std::lock_guard presenting(share.presenting);
    present_held_updates(presenter, video);
}

void main_loop_wait_until(MainLoopHost& host, const std::function<bool()>& done)
{
    for (;;) {
        host.honour_exit_request();
        if (done()) return;
        // There is no deadline here: whoever makes `done` true must also wake the main thread, or
        // the sleep may go on.
        host.wait_for_work(std::nullopt, false);
    }
}
