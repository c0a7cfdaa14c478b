// The process around the application: start-up on the main thread, the
// application and event-timer threads, the main loop that presents and pumps
// events, and the orderly shutdown.

#include "platform/sdl/program.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/keyboard.h"
#include "platform/sdl/bell.h"
#include "platform/sdl/program_state.h"
#include "platform/sdl/x11_dialog.h"
#include "platform/time_base.h"

namespace {

using namespace std::chrono_literals;

constexpr int exit_sdl_failed = 100;
// A thread that cannot be created is a failure, so the exit code says so.
constexpr int exit_thread_failed = 1;

// Sleeps on the main thread until `done`, still ending the process when
// another thread asks.
template <typename Done>
void main_thread_wait(Program& program, Done done)
{
    lifecycle_wait_until(program.runtime.lifecycle, [&] {
        return done() || program.exit_request.load(std::memory_order_acquire) != no_exit_request;
    });
    honour_exit_request(program);
}

// Step 1 of the shutdown, also used when start-up fails half way: every wait
// of the other threads ends, an open error dialog among them.
void request_stop(Program& program)
{
    lifecycle_request_stop(program.runtime.lifecycle);
    mailbox_close(program.mailbox);
    x11_message_box_cancel_all();
}

void stop_application_thread(Program& program)
{
    main_thread_wait(program, [&] { return program.application_done.load(std::memory_order_acquire); });
    program.application.join();
}

int shut_down(Program& program)
{
    Lifecycle& life = program.runtime.lifecycle;
    request_stop(program);
    stop_application_thread(program);
    constexpr std::uint8_t both = finished_application | finished_event_timer;
    main_thread_wait(program, [&] { return (life.threads_finished.load() & both) == both; });
    program.event_timer.join();
    file_close_all(program.runtime.files);
    SDL_ShowCursor(SDL_DISABLE);
    return 0;
}

bool start_threads(Program& program, const ApplicationRoutine& routine)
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
        stop_application_thread(program);
        return false;
    }
    return true;
}

void present_from_main_loop(Program& program)
{
    PresentationShare& share = program.runtime.presentation;
    if (share.auto_present.load(std::memory_order_acquire) == 0) return;
    present_offered_frame(program.presenter, share, program.video);
}

// Each pass waits 15 ms and then 1 ms, serving the application's window work
// as it arrives, then alternately presents and pumps events.
int main_loop(Program& program)
{
    const Lifecycle& life = program.runtime.lifecycle;
    for (;;) {
        mailbox_serve_for(program.mailbox, 15ms);
        honour_exit_request(program);
        mailbox_serve_for(program.mailbox, 1ms);
        honour_exit_request(program);
        if (life.program_ended.load(std::memory_order_acquire)) return shut_down(program);
        program.pass_phase ^= 1;
        if (program.pass_phase == 1) {
            present_from_main_loop(program);
        } else if (!event_pass(program)) {
            return shut_down(program);
        }
    }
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

int run_program(const ApplicationRoutine& routine)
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
    install_window_hooks(*program);
    time_base_fix(program->runtime.clock, system_wall_clock());
    set_up_keyboard(*program);
    set_window_icon();
    SDL_WM_SetCaption("Untitled", "Untitled");
    set_up_start_page(*program);
    if (!start_threads(*program, routine)) return exit_thread_failed;
    return main_loop(*program);
}
