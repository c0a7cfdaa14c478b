#pragma once
// The back end on Linux: SDL 1.2 for the window, its events and the sound,
// Xlib for the message boxes and the key-state query, POSIX for the main
// thread's sleep (poll on its wake signal and SDL's X connection) and the
// floating-point fault handler (a SIGFPE handler).

#include "backend_linux/sdl_video_output.h"
#include "backend_linux/sdl_x_connection.h"
#include "backend_linux/wake_signal.h"
#include "backend_linux/x11_global_keys.h"
#include "platform/back_end.h"
#include "platform/steady_ticks.h"

class SdlBackEnd final : public BackEnd {
public:
    // SDL's video and its X11 driver (startup.cpp, sdl_video_output.cpp).
    bool start(std::string& why) override;
    std::vector<DisplayMode> full_screen_modes() override;
    // The chosen factor or the desktop's Xft.dpi, fitted to the work area
    // (x11_windowed_scale.cpp).
    WindowedScale windowed_scale() override { return windowed_; }
    VideoOutput& video() override { return video_; }
    void set_icon() override;
    void set_caption(const Text& caption) override;
    void close_window() override;

    // The main thread's sleep in poll() and SDL's event queue
    // (sdl_main_thread.cpp, event_pass.cpp).
    void set_up_key_events() override;
    MainThreadWake main_thread_wake() override;
    MainThreadWake frame_wake() override;
    // The tick counter on the steady clock, from the back end's start.
    std::uint32_t ticks() override;
    TickSleeper fine_sleep() override;
    bool pump_events() override;
    void wait_for_work(std::optional<std::uint32_t> deadline, bool window_events) override;
    std::optional<std::uint32_t> next_timed_pass() override;

    // Xlib: the key state through XQueryKeymap, and a dialog of its own
    // (x11_key_state.cpp, x11_dialog.cpp).
    int bind_key_state(KeyStateQuery& query) override;
    // XInput 2's raw key events, read by the main thread, or the key state
    // (x11_global_keys.cpp).
    GlobalKeyHooks global_keys() override;
    void cancel_message_boxes() override;
    MessageBoxResult message_box(const std::string& body, const std::string& caption,
                                 DialogButtons buttons) override;

    // POSIX threads and SIGFPE (fault_handler.cpp), and SDL's audio (bell.cpp).
    void name_this_thread(const char* name) override;
    void enter_application_thread() override;
    void install_fault_handler() override;
    void open_audio() override;
    void ring_bell(const Sleeper& sleep, const std::function<void()>& open_audio) override;

private:
    SteadyTicks clock_;
    SdlVideoOutput video_;
    WindowedScale windowed_;
    WakeSignal wake_;
    SdlXConnection x_;
    X11GlobalKeys global_keys_;
    // Input came on the X connection in the last sleep; SDL 1.2 over SDL2
    // hands a key press over only in a later pass, so one follows.
    bool input_came_ = false;
    std::optional<std::uint32_t> follow_up_due_;
    // When SDL was last asked for its events.
    std::uint32_t last_sdl_pass_ = 0;
};

// The main loop's event pass (event_pass.cpp), timing key repeat on `clock`:
// SDL's events when `take_sdl_events`, then the program's own key repeat.
// False when the window was closed.
bool event_pass(Program& program, const SteadyTicks& clock, bool take_sdl_events);

// The SIGFPE handler (fault_handler.cpp).
void mark_application_thread();
// A fault of the application thread is recorded in `recorded_fault` and
// wakes the main thread, unless `application_done` says the thread is ending.
void install_sigfpe_handler(std::atomic<std::uint32_t>& recorded_fault, const std::atomic<bool>& application_done,
                           WakeSignal& wake);

// Start-up pieces (startup.cpp).
// SDL_Init with video and CD-ROM, on the X11 driver unless the user chose
// another. False (with SDL's error set) when SDL cannot start.
bool start_sdl();
// The windowed page's factor for the player's choice on this X display;
// says on standard error when a --scale does not fit.
// Also tells `video` the work area to keep the window inside.
WindowedScale x11_windowed_scale(const WindowChoice& choice, SdlVideoOutput& video);
void set_window_icon();
