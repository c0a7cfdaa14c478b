#include "platform/runtime.h"

#include <thread>

#include "platform/error_dialog.h"

Runtime::Runtime()
{
    errors.event_pending = &lifecycle.event_pending;
    random.errors = &errors;
    files.errors = &errors;
    hooks.ticks = [] { return std::uint32_t{0}; };
    hooks.sleep = [](std::uint32_t ms) {
        if (ms == 0) {
            std::this_thread::yield();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        }
    };
    hooks.wait_until = [this](const std::function<bool()>& condition) {
        lifecycle_wait_until(lifecycle, condition);
    };
    hooks.wait_until_tick = [this](const std::function<bool()>& condition, std::uint32_t deadline) {
        lifecycle_wait_until_tick(lifecycle, condition, deadline, [this] { return hooks.ticks(); });
    };
    hooks.present = [] {};
    hooks.show_page_here = [] { return false; };
    hooks.show_handed_frame = [] { return false; };
    hooks.send_page_shown_here = [] {};
    hooks.set_title = [](const Text&) {};
    hooks.ask_yes_no = [](const std::string&, const std::string&) { return DialogAnswer::not_shown; };
    hooks.get_key_state = [](VirtualKey) { return std::int16_t{0}; };
    hooks.listen_global_keys = [](std::span<const PhysicalKey>) {};
    hooks.global_key_down = [](const PhysicalKey&) { return false; };
    clock.ticks = [this] { return hooks.ticks(); };
    application_sleep = [this](std::uint32_t ms) {
        deliver_handed_frame(*this);
        hooks.sleep(ms);
    };
}

namespace {

// Asks whether to go on after the pending error. No ends the application;
// Yes, or a dialog that could not be shown, clears the error.
void show_error(Runtime& runtime, std::uint32_t statement)
{
    ErrorState& errors = runtime.errors;
    errors.error_statement = statement;
    const std::uint32_t number = errors.error_number.load(std::memory_order_acquire);
    const DialogAnswer answer =
        runtime.hooks.ask_yes_no(error_dialog_body(statement, number), error_dialog_caption(number));
    if (answer == DialogAnswer::no) application_end(runtime);
    // Yes, or a dialog that could not be shown: go on with the next statement.
    errors.error_number.store(0, std::memory_order_release);
}

}  // namespace

void statement_check(Runtime& runtime, std::uint32_t statement)
{
    Lifecycle& life = runtime.lifecycle;
    life.event_pending.store(false, std::memory_order_release);
    deliver_handed_frame(runtime);
    // Pause: asleep until the next key or the stop.
    runtime.hooks.wait_until([&life] {
        return life.suspend_flags.load(std::memory_order_acquire) == 0 ||
               life.stop_requested.load(std::memory_order_acquire);
    });
    if (life.stop_requested.load(std::memory_order_acquire)) program_end(runtime);
    if (error_pending(runtime.errors)) show_error(runtime, statement);
}

void program_end(Runtime& runtime)
{
    Lifecycle& life = runtime.lifecycle;
    life.threads_finished.fetch_or(finished_application, std::memory_order_acq_rel);
    deliver_handed_frame(runtime);
    lifecycle_announce(life);
    runtime.hooks.wait_until([&life] { return life.stop_requested.load(std::memory_order_acquire); });
    throw ProgramStop{};
}

void application_end(Runtime& runtime)
{
    runtime.lifecycle.program_ended.store(true, std::memory_order_release);
    program_end(runtime);
}

void screen_open(Runtime& runtime, std::int64_t width, std::int64_t height, std::int64_t mode)
{
    if (error_pending(runtime.errors)) return;
    if (width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF || mode != mode_graphics) {
        raise_error(runtime.errors, error_code::illegal_function_call);
        return;
    }
    auto page = std::make_unique<Screen>(make_page(static_cast<std::uint16_t>(width),
                                                   static_cast<std::uint16_t>(height), mode_graphics,
                                                   &runtime.errors));
    if (runtime.page) page->bell = runtime.page->bell;
    // The main thread only ever reads frames handed to it, so the old page
    // can go at once; the new one is shown whole.
    runtime.page = std::move(page);
    runtime.presentation.page_serial.fetch_add(1, std::memory_order_acq_rel);
    screen_offer_frame(runtime);
}

void screen_offer_frame(Runtime& runtime)
{
    if (runtime.page && runtime.presentation.auto_present.load(std::memory_order_acquire) != 0) {
        hand_frame_over(runtime);
    }
}

void hand_frame_over(Runtime& runtime)
{
    runtime.frame_wake_owed = false;
    presentation_offer(runtime.presentation, *runtime.page);
    main_thread_wake(runtime.lifecycle.main_wake);
}

void screen_show_frame_here(Runtime& runtime)
{
    if (!runtime.page || runtime.presentation.auto_present.load(std::memory_order_acquire) == 0) return;
    runtime.frame_wake_owed = false;
    presentation_offer(runtime.presentation, *runtime.page);
    if (runtime.hooks.show_handed_frame()) return;
    main_thread_wake(runtime.lifecycle.main_wake);
}

void deliver_handed_frame(Runtime& runtime)
{
    send_shown_page(runtime);
    if (!runtime.frame_wake_owed) return;
    runtime.frame_wake_owed = false;
    if (runtime.hooks.show_handed_frame()) return;
    main_thread_wake(runtime.lifecycle.frame_wake);
}

void send_shown_page(Runtime& runtime)
{
    if (!runtime.page_send_owed) return;
    runtime.page_send_owed = false;
    runtime.hooks.send_page_shown_here();
}

void screen_set_title(Runtime& runtime, const Text& title)
{
    if (error_pending(runtime.errors)) return;
    runtime.hooks.set_title(title.substr(0, title.find('\0')));
}

void hand_over_presentation(Runtime& runtime)
{
    // The page itself is presented now: any frame handed over before is older.
    runtime.frame_wake_owed = false;
    runtime.presentation.auto_present.store(0, std::memory_order_release);
    runtime.hooks.present();
}

void screen_display(Runtime& runtime)
{
    if (error_pending(runtime.errors)) return;
    // The first call ends the main thread's own presentation and waits until
    // the window shows the page, so nothing the main thread still had comes
    // after it. From then on the page is shown here where the window allows
    // it; else the frame goes over, and the main thread shows it once the
    // application pauses, while it sleeps.
    if (runtime.presentation.auto_present.load(std::memory_order_acquire) != 0) {
        hand_over_presentation(runtime);
        return;
    }
    // Where the window allows it, the page is shown here and now, and any
    // frame handed over before is older. Its updates go out at the next
    // pause, or now with the last frame's when there was no pause between.
    if (runtime.hooks.show_page_here()) {
        runtime.frame_wake_owed = false;
        const bool last_send_waits = runtime.page_send_owed;
        runtime.page_send_owed = true;
        if (last_send_waits) send_shown_page(runtime);
        return;
    }
    // Two frames without a pause between them: the main thread is woken for
    // the second at once, so a loop that never pauses is still shown.
    const bool last_frame_waits = runtime.frame_wake_owed;
    presentation_offer(runtime.presentation, *runtime.page);
    runtime.frame_wake_owed = true;
    if (last_frame_waits) deliver_handed_frame(runtime);
}
