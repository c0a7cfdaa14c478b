#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <mutex>
#include <new>
#include <string>

#if defined(__i386__) || defined(__x86_64__)
#include <fpu_control.h>
#endif

#include "platform/sdl/program_state.h"
#include "platform/sdl/x11_key_state.h"

namespace {

// The program whose application thread the fault handler reports to.
Program* faulting_program = nullptr;

// The application's numbers are worked out with a 64-bit significand. On
// x86 Linux the x87 unit already starts that way; set it anyway, so nothing
// that ran before (a library's constructor) can have narrowed it.
void use_extended_precision()
{
#if defined(__i386__) || defined(__x86_64__)
    static std::once_flag once;
    std::call_once(once, [] {
        fpu_control_t control = 0;
        _FPU_GETCW(control);
        control = static_cast<fpu_control_t>((control & ~_FPU_EXTENDED) | _FPU_EXTENDED);
        _FPU_SETCW(control);
    });
#endif
}

// The application thread: its fault is shown by the main thread.
thread_local bool on_application_thread = false;

// What a fault on any other thread writes before the process ends: the
// critical error's caption and message, made before any fault can come.
std::string fault_report;

extern "C" void on_arithmetic_fault(int)
{
    // An integer division by zero: a critical error. Only a few system
    // calls are safe in a signal handler, so its box cannot be shown from
    // here. On the application thread the fault is recorded and the main
    // thread, woken through its pipe, shows it and ends the process; the
    // thread itself stops here, as returning would only run the faulting
    // instruction again. Any other thread is the one that would show it, so
    // the process ends at once with the message on standard error. So does
    // the application thread once it has marked itself done: the main thread
    // may be joining it then, and would wait for ever on a parked thread.
    if (faulting_program == nullptr || !on_application_thread ||
        faulting_program->application_done.load(std::memory_order_acquire)) {
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, fault_report.data(), fault_report.size());
        std::_Exit(1);
    }
    faulting_program->recorded_fault.store(error_code::division_by_zero, std::memory_order_release);
    wake_pipe_signal(&faulting_program->wake);
    for (;;) pause();
}

// The application's own key-state query, with a Display connection of this thread's own.
void bind_key_state(Runtime& runtime)
{
    static KeyStateBinding binding;
    const int error = key_state_bind(binding);
    if (error != 0) raise_error(runtime.errors, error);  // critical: does not return
    runtime.hooks.get_key_state = [](int virtual_key) { return key_state_query(binding, virtual_key); };
}

}  // namespace

void install_fault_handler(Program& program)
{
    const CriticalError error = critical_error(error_code::division_by_zero).value_or(CriticalError{});
    fault_report = error.caption + ": " + error.text + "\n";
    faulting_program = &program;
    struct sigaction action {};
    action.sa_handler = on_arithmetic_fault;
    sigemptyset(&action.sa_mask);
    sigaction(SIGFPE, &action, nullptr);
}

void application_thread_main(Program& program, const ApplicationRoutine& routine)
{
    Runtime& runtime = program.runtime;
    on_application_thread = true;
    // Named so that a person (or a test) looking at the process can tell the threads apart.
    pthread_setname_np(pthread_self(), "bingo-app");
    try {
        use_extended_precision();
        bind_key_state(runtime);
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
    pthread_setname_np(pthread_self(), "bingo-timer");
    // The application registers no timed events, so there is never one to
    // serve: the thread stands by asleep until the stop.
    lifecycle_wait_until(life, [&life] { return life.stop_requested.load(std::memory_order_acquire); });
    life.threads_finished.fetch_or(finished_event_timer, std::memory_order_acq_rel);
    lifecycle_announce(life);
}

void end_process_now(Program& program, int code)
{
    if (std::this_thread::get_id() == program.main_thread) std::exit(code);
    // SDL and the window belong to the main thread, so it is the one to exit
    // (running SDL's shutdown); this thread waits for the end.
    program.exit_request.store(code, std::memory_order_release);
    lifecycle_announce(program.runtime.lifecycle);
    for (;;) pause();
}

void honour_exit_request(Program& program)
{
    const std::uint32_t fault = program.recorded_fault.exchange(0, std::memory_order_acq_rel);
    if (fault != 0) raise_error(program.runtime.errors, fault);  // critical: shows its box and exits
    const int code = program.exit_request.load(std::memory_order_acquire);
    if (code != no_exit_request) std::exit(code);
}
