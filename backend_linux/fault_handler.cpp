// The floating-point fault handler, and the mark of the application thread
// whose faults the main thread shows.

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "backend_linux/sdl_back_end.h"
#include "errors/error_state.h"

namespace {

// Where the fault handler records a fault of the application thread, and
// how it wakes the main thread to show it.
std::atomic<std::uint32_t>* recorded_fault = nullptr;
const std::atomic<bool>* application_done = nullptr;
WakeSignal* main_thread_signal = nullptr;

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
    // thread, woken through its wake signal, shows it and ends the process;
    // the thread itself stops here, as returning would only run the faulting
    // instruction again. Any other thread is the one that would show it, so
    // the process ends at once with the message on standard error. So does
    // the application thread once it has marked itself done: the main thread
    // may be joining it then, and would wait for ever on a parked thread.
    if (recorded_fault == nullptr || !on_application_thread ||
        application_done->load(std::memory_order_acquire)) {
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, fault_report.data(), fault_report.size());
        std::_Exit(1);
    }
    recorded_fault->store(error_code::division_by_zero, std::memory_order_release);
    wake_signal_raise(main_thread_signal);
    for (;;) pause();
}

}  // namespace

void mark_application_thread()
{
    on_application_thread = true;
}

void install_sigfpe_handler(std::atomic<std::uint32_t>& fault, const std::atomic<bool>& done, WakeSignal& wake)
{
    const CriticalErrorText error = critical_error(error_code::division_by_zero).value_or(CriticalErrorText{});
    fault_report = error.caption + ": " + error.text + "\n";
    main_thread_signal = &wake;
    application_done = &done;
    recorded_fault = &fault;
    struct sigaction action {};
    action.sa_handler = on_arithmetic_fault;
    sigemptyset(&action.sa_mask);
    sigaction(SIGFPE, &action, nullptr);
}
