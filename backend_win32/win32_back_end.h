#pragma once
// The back end on Windows: Win32 directly, no SDL. A window of its own with
// a 32-bit picture that GDI copies in, from whichever thread presents
// (video_output.h), its key messages turned into the key events the
// keyboard layer knows (key_messages.h), message boxes, the key-state query
// from user32.dll, the bell through waveOut and a vectored exception handler
// for the division fault. The main thread sleeps in
// MsgWaitForMultipleObjectsEx on its message queue, an event the other
// threads set and its own timer. The clock is the performance counter
// (clock.h) and the timed waits go through high-resolution timers
// (precise_timer.h), so the system timer stays as it is
// (frame_timer_resolution.h says where it cannot).

#include <windows.h>

#include <cstdint>
#include <optional>

#include "backend_win32/focus_watch.h"
#include "backend_win32/frame_timer_resolution.h"
#include "backend_win32/key_messages.h"
#include "backend_win32/precise_timer.h"
#include "backend_win32/raw_keys.h"
#include "backend_win32/video_output.h"
#include "backend_win32/window_state.h"
#include "platform/back_end.h"

class Win32BackEnd final : public BackEnd {
public:
    Win32BackEnd();

    // The window (back_end.cpp, window.cpp), its picture drawn by GDI
    // (video_output.cpp).
    bool start(std::string& why) override;
    // Before the window: a console attached to only for this, or a message
    // box (console.h).
    void tell_user(StandardStream stream, std::string_view text) override;
    void set_icon() override;
    void set_caption(const Text& caption) override;
    void close_window() override;
    // Full screen is a frameless window over the monitor at any of these sizes.
    std::vector<DisplayMode> full_screen_modes() override;
    VideoOutput& video() override { return video_; }

    // The main thread's sleep and its messages (main_thread.cpp): an event
    // wakes it, and the key messages become key events (key_messages.cpp).
    MainThreadWake main_thread_wake() override;
    // The application thread's sleeps (clock.cpp's timers, back_end.cpp).
    TickSleeper fine_sleep() override;
    Sleeper precise_sleep() override;
    void frames_pause() override { frame_resolution_.frames_stop(); }
    std::uint32_t ticks() override;
    void wait_for_work(std::optional<std::uint32_t> deadline, bool window_events) override;
    bool pump_events() override;
    std::optional<std::uint32_t> next_timed_pass() override;
    void set_up_key_events() override;
    // Kept for Windows' own loops (a drag, the window's menu), which serve
    // it from a timer (window.cpp).
    void set_running_loop(MainLoop* loop) override { running_loop_ = loop; }

    // user32.dll's key state (key_state.cpp).
    int bind_key_state(KeyStateQuery& query) override;
    // Raw input while the card listens (global_keys.cpp, raw_keys.h).
    GlobalKeyHooks global_keys() override;

    // The threads: a vectored exception handler (fault_handler.cpp) and
    // the names debuggers show.
    void install_fault_handler() override;
    void enter_application_thread() override;
    void name_this_thread(const char* name) override;

    // MessageBoxA (message_box.cpp) and waveOut (bell.cpp).
    MessageBoxResult message_box(const std::string& body, const std::string& caption,
                                 DialogButtons buttons) override;
    void cancel_message_boxes() override;
    void ring_bell(const Sleeper& sleep, const std::function<void()>& open_audio) override;
    void open_audio() override;

private:
    void take_key_message(const MSG& message);
    void keep_key_repeat_with_focus();
    void sync_lock_keys();
    void serve_running_loop();
    void refit_display();
    std::recursive_mutex* presenting_lock();

    HWND window_ = nullptr;
    MainLoop* running_loop_ = nullptr;
    // Auto-reset: set by any thread (and the fault handler) to wake the main thread.
    HANDLE wake_event_ = nullptr;
    // The main thread's timed wake-ups.
    PreciseTimer main_timer_;
    FrameTimerResolution frame_resolution_;
    WindowState state_;
    Win32VideoOutput video_;
    KeyMessages keys_;
    RawKeys raw_keys_;
    // While listening: the foreground window and desktop switches, and the
    // caption that tells when the keys cannot reach the focused window.
    FocusWatch focus_watch_;
};
