#pragma once
// The whole process around an application routine, the same for every back
// end: start-up on the main thread, the application and event-timer threads,
// the main loop, the window work the application hands over, and the
// shutdown with its exit codes.

#include <atomic>
#include <functional>
#include <thread>

#include "platform/back_end.h"
#include "platform/bell_gate.h"
#include "keyboard/key_repeat.h"
#include "keyboard/keyboard_layer.h"
#include "platform/lifecycle_keys.h"
#include "platform/main_thread_mailbox.h"
#include "platform/runtime.h"
#include "presentation/presenter.h"

using ApplicationRoutine = std::function<void(Runtime&)>;

inline constexpr int exit_window_system_failed = 100;
// A start the program refuses before its window: the program's folder
// cannot be entered (as a command line it cannot take, app/bingo_main.cpp).
inline constexpr int exit_refused = 2;
// A thread that cannot be created, and a critical error, are failures.
inline constexpr int exit_failure = 1;
inline constexpr int no_exit_request = -1;

struct Program {
    explicit Program(BackEnd& back_end);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    BackEnd& back_end;
    Runtime runtime;
    // Owned by the main thread.
    Presenter presenter;
    // What Break and Pause do to the application, for the keyboard layer.
    LifecycleKeys lifecycle_keys{runtime.lifecycle};
    KeyboardLayer keyboard;
    // The main thread's own key-state query, for the lock and modifier keys.
    KeyStateQuery key_state;
    bool key_state_bound = false;
    // Key repeat is the program's own.
    KeyRepeat key_repeat;
    // Which rings of the bell sound (application thread only).
    BellGate bell_gate;
    std::thread::id main_thread;
    // Where the application thread hands window work to the main thread.
    MainThreadMailbox mailbox;
    std::thread application;
    std::thread event_timer;
    // Read by the fault handler, so lock-free.
    std::atomic<bool> application_done{false};
    static_assert(std::atomic<bool>::is_always_lock_free);
    // Set by a thread other than the main one that must end the process at
    // once (a critical error); the main thread exits with this code.
    std::atomic<int> exit_request{no_exit_request};
    // A critical error met where its message box cannot be shown (the
    // floating-point fault handler); the main thread raises it. 0: none.
    // Lock-free, so the fault handler may store to it.
    std::atomic<std::uint32_t> recorded_fault{0};
    static_assert(std::atomic<std::uint32_t>::is_always_lock_free);
};

// Runs the program on `back_end` and returns the process exit code.
// `frame_shown`, when given, is called on the main thread after each frame
// reached the window (the frame probe times them).
int run_program(BackEnd& back_end, const ApplicationRoutine& routine,
                std::function<void(const Runtime&)> frame_shown = {});

// The application's window work done on the main thread (program_window_work.cpp).
void install_window_work(Program& program);

// The thread bodies (program_threads.cpp).
void application_thread_main(Program& program, const ApplicationRoutine& routine);
void event_timer_thread_main(Program& program);

// Ends the process with `code` on the main thread; from any other thread it
// asks the main thread to, and never returns.
[[noreturn]] void end_process_now(Program& program, int code);
// Main thread: honours an exit asked for by another thread, or a recorded
// fault (its critical error shows and ends the process).
void honour_exit_request(Program& program);
