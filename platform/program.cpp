// The process around the application: start-up on the main thread, the
// application and event-timer threads, the main loop (platform/main_loop.h)
// that sleeps until there is work, and the orderly shutdown.

#include "platform/program.h"

#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "os/program_folder.h"
#include "keyboard/keyboard.h"
#include "platform/time_base.h"

namespace {

// Step 1 of the shutdown, also used when start-up fails half way: every wait
// of the other threads ends, an open error dialog among them.
void request_stop(Program& program)
{
    lifecycle_request_stop(program.runtime.lifecycle);
    mailbox_close(program.mailbox);
    program.back_end.cancel_message_boxes();
}

void stop_application_thread(Program& program)
{
    main_loop_wait_until(program.back_end,
                         [&] { return program.application_done.load(std::memory_order_acquire); });
    program.application.join();
}

int shut_down(Program& program)
{
    Lifecycle& life = program.runtime.lifecycle;
    request_stop(program);
    stop_application_thread(program);
    constexpr std::uint8_t both = finished_application | finished_event_timer;
    main_loop_wait_until(program.back_end, [&] { return (life.threads_finished.load() & both) == both; });
    program.event_timer.join();
    file_close_all(program.runtime.files);
    program.back_end.close_window();
    return 0;
}

bool start_threads(Program& program, const ApplicationRoutine& routine)
{
    try {
        program.application = std::thread(application_thread_main, std::ref(program), std::cref(routine));
    } catch (const std::system_error& error) {
        program.back_end.tell_user(StandardStream::error, std::string("Unable to create thread: ") + error.what() + "\n");
        return false;
    }
    try {
        program.event_timer = std::thread(event_timer_thread_main, std::ref(program));
    } catch (const std::system_error& error) {
        program.back_end.tell_user(StandardStream::error, std::string("Unable to create thread: ") + error.what() + "\n");
        request_stop(program);
        stop_application_thread(program);
        return false;
    }
    return true;
}

// The other threads wake the main thread the back end's way.
void set_up_wake_ups(Program& program)
{
    const MainThreadWake waker = program.back_end.main_thread_wake();
    program.runtime.lifecycle.main_wake = waker;
    program.runtime.lifecycle.frame_wake = program.back_end.frame_wake();
    program.mailbox.main_wake = waker;
}

void set_up_keyboard(Program& program)
{
    // Without the query the keys simply start up; the application thread
    // reports the missing query when it binds its own.
    program.key_state_bound = program.back_end.bind_key_state(program.key_state) == 0;
    keyboard_initial_state(program.keyboard, [&program](VirtualKey key) {
        return program.key_state_bound ? program.key_state(key) : std::int16_t{0};
    });
    // Repeat 500 ms / 30 ms, made by the program itself (keyboard/key_repeat.h).
    program.back_end.set_up_key_events();
    key_repeat_enable(program.key_repeat, true);
    key_queue_clear(program.runtime.keys);
}

void set_up_start_page(Program& program)
{
    Runtime& runtime = program.runtime;
    runtime.page = std::make_unique<Screen>(make_page(80, 25, mode_text, &runtime.errors));
    // The sound device opens when the bell first rings, on the main thread,
    // which owns the window system; without one the bell keeps only its pause.
    runtime.page->bell = [&program] {
        if (!bell_gate_admit(program.bell_gate, program.runtime.hooks.ticks())) return;
        program.back_end.ring_bell(program.runtime.application_sleep, [&program] {
            mailbox_run(program.mailbox, [&program] { program.back_end.open_audio(); });
        });
    };
    runtime.presentation.auto_present.store(1, std::memory_order_release);
    presentation_offer(runtime.presentation, *runtime.page);
    program.presenter.display_modes = program.back_end.full_screen_modes();
    const WindowedScale windowed = program.back_end.windowed_scale();
    program.presenter.windowed_scale = windowed.scale;
    program.presenter.windowed_room = windowed.room;
}

}  // namespace

Program::Program(BackEnd& back_end)
    : back_end(back_end),
      keyboard(make_keyboard_layer(runtime.keys, lifecycle_keys, runtime.presentation.full_screen_requests))
{
}

int run_program(BackEnd& back_end, const ApplicationRoutine& routine, std::function<void(const Runtime&)> frame_shown)
{
    // Typed names are relative to the program's folder: without it they
    // would open other files than the player means.
    if (const std::optional<std::string> refused = enter_program_folder(program_folder())) {
        back_end.tell_user(StandardStream::error, "bingo: " + *refused + "\n");
        return exit_refused;
    }
    std::string why;
    if (!back_end.start(why)) {
        back_end.tell_user(StandardStream::error, "Unable to init SDL: " + why + "\n");
        return exit_window_system_failed;
    }
    // Lives until the process ends; a critical error exits with it in use.
    auto program = std::make_unique<Program>(back_end);
    program->main_thread = std::this_thread::get_id();
    back_end.attach(*program);
    set_up_wake_ups(*program);
    if (frame_shown) {
        program->presenter.frame_shown = [shown = std::move(frame_shown), &runtime = program->runtime] {
            shown(runtime);
        };
    }
    install_window_work(*program);
    time_base_fix(program->runtime.clock, system_wall_clock());
    set_up_keyboard(*program);
    back_end.set_icon();
    back_end.set_caption("Untitled");
    set_up_start_page(*program);
    back_end.install_fault_handler();
    if (!start_threads(*program, routine)) return exit_failure;
    MainLoop loop{program->runtime, program->presenter, back_end.video(), program->mailbox, back_end, {}};
    main_loop_run(loop);
    return shut_down(*program);
}
