#include "backend_win32/win32_back_end.h"

#include <timeapi.h>

#include "backend_win32/clock.h"
#include "backend_win32/console.h"
#include "backend_win32/missed_releases.h"
#include "backend_win32/window.h"
#include "os/system_message.h"
#include "platform/program.h"

namespace {

void set_wake_event(void* event)
{
    SetEvent(static_cast<HANDLE>(event));
}

// The application thread's timer for its sleeps, made on its first sleep.
PreciseTimer& application_timer()
{
    thread_local PreciseTimer timer;
    return timer;
}

unsigned raise_system_timer(unsigned period_ms)
{
    return timeBeginPeriod(period_ms);
}

unsigned lower_system_timer(unsigned period_ms)
{
    return timeEndPeriod(period_ms);
}

}  // namespace

Win32BackEnd::Win32BackEnd() : frame_resolution_(raise_system_timer, lower_system_timer) {}

void Win32BackEnd::tell_user(StandardStream stream, std::string_view text)
{
    console_tell(stream, text);
}

bool Win32BackEnd::start(std::string& why)
{
    // Closing the console the program was started from must not end it.
    console_let_go();
    clock_start();
    // High-resolution timers keep the frames' time by themselves; a system
    // without them raises the system timer while frames run. No power
    // throttling needs to be refused for them: Windows 11 throttles only the
    // raised system timer of a hidden program, and it has those timers.
    frame_resolution_.set_needed(!main_timer_.high_resolution());
    wake_event_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (wake_event_ == nullptr) {
        why = "no event for the main thread: " + system_message(GetLastError());
        return false;
    }
    window_ = window_create(state_, window_choice_, why);
    if (window_ == nullptr) return false;
    video_.set_window(window_);
    video_.choose(window_choice_);
    state_.video = &video_;
    state_.presenting_lock = [this] { return presenting_lock(); };
    state_.raw_keys = &raw_keys_;
    watch_session_changes(window_);
    state_.serve_main_loop = [this] { serve_running_loop(); };
    state_.refit_display = [this] { refit_display(); };
    return true;
}

void Win32BackEnd::serve_running_loop()
{
    if (running_loop_ != nullptr) main_loop_serve(*running_loop_);
}

// A new resolution or monitor: new full-screen layouts, and the picture
// fitted again to the window's mode there.
void Win32BackEnd::refit_display()
{
    if (program_ == nullptr) return;
    const std::lock_guard presenting(program_->runtime.presentation.presenting);
    present_refitted(program_->presenter, program_->runtime.presentation, video_, full_screen_modes());
}

std::recursive_mutex* Win32BackEnd::presenting_lock()
{
    return program_ != nullptr ? &program_->runtime.presentation.presenting : nullptr;
}

// The frame limiter's sleep, to the scheduled time itself.
TickSleeper Win32BackEnd::fine_sleep()
{
    return [this](double tick) {
        frame_resolution_.frames_run();
        application_timer().sleep_for(clock_ms_until(tick));
    };
}

// The application's other sleeps (the bell's pause), on the same timer.
Sleeper Win32BackEnd::precise_sleep()
{
    return [this](std::uint32_t ms) {
        if (ms > 0) frame_resolution_.frames_stop();
        application_timer().sleep_for(ms);
    };
}

MainThreadWake Win32BackEnd::main_thread_wake()
{
    return {set_wake_event, wake_event_};
}

void Win32BackEnd::set_up_key_events()
{
    // Nothing to switch on: the window's key messages carry their
    // characters, and the program drops the system's repeats itself.
}

void Win32BackEnd::name_this_thread(const char* name)
{
    // SetThreadDescription needs Windows 10 1607; looked up by name so that
    // the program still starts on older systems.
    using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
    static const auto set_description = reinterpret_cast<SetDescription>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription")));
    if (set_description == nullptr) return;
    std::wstring wide(name, name + std::char_traits<char>::length(name));
    set_description(GetCurrentThread(), wide.c_str());
}
