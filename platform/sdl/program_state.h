#pragma once
// Everything the running program holds, made once by run_program: the
// Runtime the application works with, and what the main thread keeps for
// itself (presentation, window, keyboard layer, threads).

#include <atomic>
#include <thread>

#include "platform/bell_gate.h"
#include "platform/key_repeat.h"
#include "platform/keyboard_layer.h"
#include "platform/main_thread_mailbox.h"
#include "platform/runtime.h"
#include "platform/sdl/program.h"
#include "platform/sdl/sdl_video_output.h"
#include "platform/sdl/wake_pipe.h"
#include "platform/sdl/x11_key_state.h"
#include "screen/presenter.h"

inline constexpr int no_exit_request = -1;

struct Program {
    Runtime runtime;
    // Owned by the main thread.
    Presenter presenter;
    SdlVideoOutput video;
    KeyboardLayer keyboard;
    // The main thread's own key-state query, for the lock and modifier keys.
    KeyStateBinding key_state;
    bool key_state_bound = false;
    // Key repeat is the program's own; SDL's stays off.
    KeyRepeat key_repeat;
    // Which rings of the bell sound (application thread only).
    BellGate bell_gate;
    std::thread::id main_thread;
    // What the main thread sleeps on besides the X connection.
    WakePipe wake;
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

    Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
};

// Start-up pieces (startup.cpp).
void enter_program_folder();
// SDL_Init with video and CD-ROM, on the X11 driver unless the user chose
// another. False (with SDL's error set) when SDL cannot start.
bool start_sdl();
void set_window_icon();

// The application thread (application_thread.cpp).
void application_thread_main(Program& program, const ApplicationRoutine& routine);
void event_timer_thread_main(Program& program);

// The window work the application thread hands over (window_hooks.cpp).
void install_window_hooks(Program& program);

// The main loop's event pass (event_pass.cpp). False when the window was closed.
bool event_pass(Program& program);

// The floating-point fault handler (application_thread.cpp), for the whole
// process: installed before the threads start.
void install_fault_handler(Program& program);

// Ends the process with `code` on the main thread; from any other thread it
// asks the main thread to, and never returns.
[[noreturn]] void end_process_now(Program& program, int code);
// Main thread: honours an exit asked for by another thread.
void honour_exit_request(Program& program);
