// The application and event-timer threads, and ending the process from any
// thread.

#include <cstdlib>
#include <new>

#include "platform/program.h"
#include "values/extended_precision.h"

namespace {

// The application's own key-state query.
void bind_key_state(Program& program)
{
    Runtime& runtime = program.runtime;
    KeyStateQuery query;
    const int error = program.back_end.bind_key_state(query);
    if (error != 0) raise_error(runtime.errors, error);  // critical: does not return
    runtime.hooks.get_key_state = std::move(query);
    GlobalKeyHooks global = program.back_end.global_keys();
    runtime.hooks.listen_global_keys = std::move(global.listen);
    runtime.hooks.global_key_down = std::move(global.down);
}

}  // namespace

void application_thread_main(Program& program, const ApplicationRoutine& routine)
{
    Runtime& runtime = program.runtime;
    use_extended_precision();
    program.back_end.enter_application_thread();
    program.back_end.name_this_thread("bingo-app");
    try {
        bind_key_state(program);
        routine(runtime);
        application_end(runtime);
    } catch (const ProgramStop&) {
        // The thread's one way out: program_end, a stop point, or the end.
    } catch (const std::bad_alloc&) {
        raise_error(runtime.errors, error_code::out_of_memory);  // critical: does not return
    }
    runtime.lifecycle.threads_finished.fetch_or(finished_application, std::memory_order_acq_rel);
    program.application_done.store(true, std::memory_order_release);
    lifecycle_announce(runtime.lifecycle);
}

void event_timer_thread_main(Program& program)
{
    Lifecycle& life = program.runtime.lifecycle;
    program.back_end.name_this_thread("bingo-timer");
    // The application registers no timed events, so there is never one to
    // serve: the thread stands by asleep until the stop.
    lifecycle_wait_until(life, [&life] { return life.stop_requested.load(std::memory_order_acquire); });
    life.threads_finished.fetch_or(finished_event_timer, std::memory_order_acq_rel);
    lifecycle_announce(life);
}

void end_process_now(Program& program, int code)
{
    if (std::this_thread::get_id() == program.main_thread) std::exit(code);
    // The window system belongs to the main thread, so it is the one to exit
    // (running the window system's shutdown); this thread sleeps until then.
    program.exit_request.store(code, std::memory_order_release);
    Lifecycle& life = program.runtime.lifecycle;
    lifecycle_announce(life);
    for (;;) lifecycle_wait_until(life, [] { return false; });
}

void honour_exit_request(Program& program)
{
    const std::uint32_t fault = program.recorded_fault.exchange(0, std::memory_order_acq_rel);
    if (fault != 0) raise_error(program.runtime.errors, fault);  // critical: shows its box and exits
    const int code = program.exit_request.load(std::memory_order_acquire);
    if (code != no_exit_request) std::exit(code);
}

void BackEnd::honour_exit_request()
{
    ::honour_exit_request(*program_);
}
