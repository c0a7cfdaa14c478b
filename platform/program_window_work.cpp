// The window work of the application thread's services, done on the main
// thread, which owns the window: presenting a frame, the caption, and the
// full-screen state around message boxes.

#include "platform/program.h"

namespace {

// Runs `task` on the main thread and waits for it. False when the shutdown
// began first: the task did not run.
bool on_main_thread(Program& program, const std::function<void()>& task)
{
    if (std::this_thread::get_id() == program.main_thread) {
        task();
        return true;
    }
    return mailbox_run(program.mailbox, task);
}

// A service of the application waits here for the window; a stop ends the
// application thread instead.
void window_work(Program& program, const std::function<void()>& task)
{
    if (!on_main_thread(program, task)) program_end(program.runtime);
}

void put_window_in_mode(Program& program, int mode)
{
    // From the application thread, which waits meanwhile, the page itself;
    // on the main thread only the last frame handed over.
    const bool page_waits = std::this_thread::get_id() != program.main_thread;
    on_main_thread(program, [&program, mode, page_waits] {
        const std::lock_guard presenting(program.runtime.presentation.presenting);
        Runtime& runtime = program.runtime;
        present_in_window_mode(program.presenter, runtime.presentation, program.back_end.video(), mode,
                               page_waits ? runtime.page.get() : nullptr);
    });
}

// A full-screen window holds the keyboard and the pointer, so a message box
// could not be answered over it: the window goes back to windowed first.
int leave_full_screen(Program& program)
{
    const int mode = program.runtime.presentation.window_mode.load(std::memory_order_acquire);
    if (mode != window_mode_windowed) put_window_in_mode(program, window_mode_windowed);
    return mode;
}

DialogAnswer ask_yes_no(Program& program, const std::string& body, const std::string& caption)
{
    const int mode = leave_full_screen(program);
    switch (program.back_end.message_box(body, caption, DialogButtons::yes_no)) {
    case MessageBoxResult::answered_yes:
        if (mode != window_mode_windowed) put_window_in_mode(program, mode);
        return DialogAnswer::yes;
    case MessageBoxResult::answered_no:
    case MessageBoxResult::cancelled: return DialogAnswer::no;
    case MessageBoxResult::answered_ok:
    case MessageBoxResult::not_shown: break;
    }
    return DialogAnswer::not_shown;
}

// A critical error is a failure: after its box the process ends with code 1.
[[noreturn]] void show_critical(Program& program, const CriticalErrorText& error)
{
    leave_full_screen(program);
    // Once the shutdown began no dialog opens; the message still reaches the
    // user, where the back end tells what it has to (standard error, or a
    // box of its own where there is none).
    if (program.back_end.message_box(error.text, error.caption, DialogButtons::ok) == MessageBoxResult::cancelled) {
        program.back_end.tell_user(StandardStream::error, error.caption + ": " + error.text + "\n");
    }
    end_process_now(program, 1);
}

}  // namespace

void install_window_work(Program& program)
{
    Runtime& runtime = program.runtime;
    runtime.hooks.ticks = [&program] { return program.back_end.ticks(); };
    if (TickSleeper sleep_until = program.back_end.fine_sleep()) {
        runtime.clock.sleep_until = [&runtime, sleep_until](double tick) {
            deliver_handed_frame(runtime);
            sleep_until(tick);
        };
    }
    if (Sleeper sleep = program.back_end.precise_sleep()) runtime.hooks.sleep = std::move(sleep);
    // Every other wait of the application thread: a prompt's, the Pause
    // key's, its end's. No frames run meanwhile.
    runtime.hooks.wait_until = [&program, wait = std::move(runtime.hooks.wait_until)](
                                   const std::function<bool()>& condition) {
        send_shown_page(program.runtime);
        program.back_end.frames_pause();
        wait(condition);
    };
    runtime.hooks.wait_until_tick = [&program, wait = std::move(runtime.hooks.wait_until_tick)](
                                        const std::function<bool()>& condition, std::uint32_t deadline) {
        send_shown_page(program.runtime);
        program.back_end.frames_pause();
        wait(condition, deadline);
    };
    runtime.hooks.present = [&program] {
        window_work(program, [&program] {
            const std::lock_guard presenting(program.runtime.presentation.presenting);
            Runtime& runtime = program.runtime;
            present_page(program.presenter, runtime.presentation, program.back_end.video(), *runtime.page);
        });
    };
    runtime.hooks.show_page_here = [&program] {
        return present_page_on_application_thread(program.presenter, program.runtime.presentation,
                                                  program.back_end.video(), *program.runtime.page);
    };
    runtime.hooks.show_handed_frame = [&program] {
        return present_frame_on_application_thread(program.presenter, program.runtime.presentation,
                                                   program.back_end.video());
    };
    runtime.hooks.send_page_shown_here = [&program] {
        send_held_page_on_application_thread(program.presenter, program.runtime.presentation,
                                             program.back_end.video());
    };
    runtime.hooks.set_title = [&program](const Text& title) {
        window_work(program, [&program, &title] { program.back_end.set_caption(title); });
    };
    runtime.hooks.ask_yes_no = [&program](const std::string& body, const std::string& caption) {
        return ask_yes_no(program, body, caption);
    };
    runtime.errors.on_critical = [&program](const CriticalErrorText& error) { show_critical(program, error); };
}
