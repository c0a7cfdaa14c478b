// The process around the application: start-up on the main thread, the
// application and event-timer threads, the main loop (platform/main_loop.h)
// that sleeps until there is work, and the orderly shutdown.

#include "platform/sdl/program.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/keyboard.h"
#include "platform/main_loop.h"
#include "platform/sdl/bell.h"
#include "platform/sdl/loop_host.h"
#include "platform/sdl/program_state.h"
#include "platform/sdl/x11_dialog.h"
#include "platform/time_base.h"

namespace {

constexpr int exit_sdl_failed = 100;
// A thread that cannot be created is a failure, so the exit code says so.
constexpr int exit_thread_failed = 1;

// Step 1 of the shutdown, also used when start-up fails half way: every wait
// of the other threads ends, an open error dialog among them.
void request_stop(Program& program)
{
    lifecycle_request_stop(program.runtime.lifecycle);
    mailbox_close(program.mailbox);
    x11_message_box_cancel_all();
}

void stop_application_thread(Program& program, MainLoopHost& host)
{
    main_loop_wait_until(host, [&] { return program.application_done.load(std::memory_order_acquire); });
    program.application.join();
}

int shut_down(Program& program, MainLoopHost& host)
{
    Lifecycle& life = program.runtime.lifecycle;
    request_stop(program);
    stop_application_thread(program, host);
    constexpr std::uint8_t both = finished_application | finished_event_timer;
    main_loop_wait_until(host, [&] { return (life.threads_finished.load() & both) == both; });
    program.event_timer.join();
    file_close_all(program.runtime.files);
    SDL_ShowCursor(SDL_DISABLE);
    return 0;
}

bool start_threads(Program& program, const ApplicationRoutine& routine, MainLoopHost& host)
{
    try {
        program.application = std::thread(application_thread_main, std::ref(program), std::cref(routine));
    } catch (const std::system_error& error) {
        std::fprintf(stderr, "Unable to create thread: %s\n", error.what());
        return false;
    }
    try {
        program.event_timer = std::thread(event_timer_thread_main, std::ref(program));
    } catch (const std::system_error& error) {
        std::fprintf(stderr, "Unable to create thread: %s\n", error.what());
        request_stop(program);
        stop_application_thread(program, host);
        return false;
    }
    return true;
}

// The other threads wake the main thread through its pipe.
void set_up_wake_ups(Program& program)
{
    wake_pipe_open(program.wake);
    const MainThreadWake waker{wake_pipe_signal, &program.wake};
    program.runtime.lifecycle.main_wake = waker;
    program.mailbox.main_wake = waker;
}

std::int16_t main_key_state(Program& program, int virtual_key)
{
    return program.key_state_bound ? key_state_query(program.key_state, virtual_key) : std::int16_t{0};
}

void set_up_keyboard(Program& program)
{
    // Without the query the keys simply start up; the application thread
    // reports the missing query when it binds its own.
    program.key_state_bound = key_state_bind(program.key_state) == 0;
    keyboard_initial_state(program.keyboard, [&program](int key) { return main_key_state(program, key); });
    // Repeat 500 ms / 30 ms, made by the program itself (platform/key_repeat.h).
    SDL_EnableKeyRepeat(0, 0);
    key_repeat_enable(program.key_repeat, true);
    SDL_EnableUNICODE(1);
    key_queue_clear(program.runtime.keys);
}

void set_up_start_page(Program& program)
{
    Runtime& runtime = program.runtime;
    runtime.page = std::make_unique<Screen>(make_page(80, 25, mode_text, &runtime.errors));
    // The sound device opens when the bell first rings, on the main thread,
    // which owns SDL; without one the bell keeps only its pause.
    runtime.page->bell = [&program] {
        if (!bell_gate_admit(program.bell_gate, program.runtime.hooks.ticks())) return;
        bell_ring(program.runtime.hooks.sleep,
                  [&program] { mailbox_run(program.mailbox, [] { bell_open_audio(); }); });
    };
    runtime.presentation.auto_present.store(1, std::memory_order_release);
    presentation_offer(runtime.presentation, *runtime.page);
    program.presenter.display_modes = sdl_full_screen_modes();
}

}  // namespace

Program::Program()
    : keyboard(make_keyboard_layer(runtime.keys, runtime.lifecycle, runtime.presentation.full_screen_requests))
{
}

int run_program(const ApplicationRoutine& routine, std::function<void(const Runtime&)> frame_shown)
{
    enter_program_folder();
    if (!start_sdl()) {
        std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
        return exit_sdl_failed;
    }
    std::atexit(SDL_Quit);
    x11_end_process_on_lost_display();

    // Lives until the process ends; a critical error exits with it in use.
    auto program = std::make_unique<Program>();
    program->main_thread = std::this_thread::get_id();
    set_up_wake_ups(*program);
    if (frame_shown) {
        program->presenter.frame_shown = [shown = std::move(frame_shown), &runtime = program->runtime] {
            shown(runtime);
        };
    }
    install_window_hooks(*program);
    time_base_fix(program->runtime.clock, system_wall_clock());
    set_up_keyboard(*program);
    set_window_icon();
    SDL_WM_SetCaption("Untitled", "Untitled");
    set_up_start_page(*program);
    install_fault_handler(*program);
    SdlLoopHost host(*program);
    if (!start_threads(*program, routine, host)) return exit_thread_failed;
    MainLoop loop{program->runtime, program->presenter, program->video, program->mailbox, host, {}};
    main_loop_run(loop);
    return shut_down(*program, host);
}
