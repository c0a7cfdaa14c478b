#pragma once
// The back end on Windows: Win32 directly, no SDL. A window of its own with
// a 32-bit picture that GDI copies in, its key messages turned into the key
// events the keyboard layer knows (key_messages.h), message boxes, the
// key-state query from user32.dll, the bell through waveOut and a vectored
// exception handler for the division fault. The main thread sleeps in
// MsgWaitForMultipleObjectsEx on its message queue and on an event the other
// threads set.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <optional>

#include "backend_win32/key_messages.h"
#include "backend_win32/video_output.h"
#include "backend_win32/window_state.h"
#include "platform/back_end.h"

class Win32BackEnd final : public BackEnd {
public:
    bool start(std::string& why) override;
    void attach(Program& program) override;
    MainThreadWake main_thread_wake() override;
    int bind_key_state(KeyStateQuery& query) override;
    void set_up_key_events() override;
    void set_icon() override;
    void set_caption(const Text& caption) override;
    std::vector<DisplayMode> full_screen_modes() override;
    VideoOutput& video() override { return video_; }
    void install_fault_handler() override;
    void enter_application_thread() override;
    void name_this_thread(const char* name) override;
    MessageBoxResult message_box(const std::string& body, const std::string& caption,
                                 DialogButtons buttons) override;
    void cancel_message_boxes() override;
    void ring_bell(const Sleeper& sleep, const std::function<void()>& open_audio) override;
    void open_audio() override;
    void close_window() override;

    // The main loop's host (main_thread.cpp).
    std::uint32_t ticks() override;
    void wait_for_work(std::optional<std::uint32_t> deadline, bool window_events) override;
    bool pump_events() override;
    std::optional<std::uint32_t> next_timed_pass() override;
    void honour_exit_request() override;

private:
    void take_key_message(const MSG& message);
    void keep_key_repeat_with_focus();
    void sync_lock_keys();

    Program* program_ = nullptr;
    HWND window_ = nullptr;
    // Auto-reset: set by any thread (and the fault handler) to wake the main thread.
    HANDLE wake_event_ = nullptr;
    WindowState state_;
    Win32VideoOutput video_;
    KeyMessages keys_;
};

// The floating-point fault handler (fault_handler.cpp).
void mark_application_thread();
void install_division_fault_handler(std::atomic<std::uint32_t>& recorded_fault,
                                    const std::atomic<bool>& application_done, HANDLE wake_event);

// The key-state query of user32.dll (key_state.cpp): 0, or error 259 or 260.
int key_state_bind(KeyStateQuery& query);

// Message boxes (message_box.cpp), owned by `owner`.
MessageBoxResult win32_message_box(HWND owner, const std::string& body, const std::string& caption,
                                   DialogButtons buttons);
// Closes the open boxes and keeps new ones from opening.
void win32_message_boxes_cancel();

// The bell (bell.cpp).
bool bell_open_audio();
void bell_ring(const Sleeper& sleep, const std::function<void()>& open_audio);

// The millisecond clock (clock.cpp): raises the system timer's resolution to
// 1 ms for the process's life, so that sleeps and the frame limiter keep
// their time, and counts from the program's start.
void clock_start();
std::uint32_t clock_ticks();
