#include "backend_win32/win32_back_end.h"

#include "backend_win32/window.h"
#include "os/system_message.h"
#include "platform/program.h"
#include "values/extended_precision.h"

namespace {

void set_wake_event(void* event)
{
    SetEvent(static_cast<HANDLE>(event));
}

}  // namespace

bool Win32BackEnd::start(std::string& why)
{
    clock_start();
    wake_event_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (wake_event_ == nullptr) {
        why = "no event for the main thread: " + system_message(GetLastError());
        return false;
    }
    window_ = static_cast<HWND>(window_create(state_, why));
    if (window_ == nullptr) return false;
    video_.set_window(window_);
    state_.video = &video_;
    return true;
}

void Win32BackEnd::attach(Program& program)
{
    program_ = &program;
}

MainThreadWake Win32BackEnd::main_thread_wake()
{
    return {set_wake_event, wake_event_};
}

int Win32BackEnd::bind_key_state(KeyStateQuery& query)
{
    return key_state_bind(query);
}

void Win32BackEnd::set_up_key_events()
{
    // Nothing to switch on: the window's key messages carry their
    // characters, and the program drops the system's repeats itself.
}

void Win32BackEnd::set_icon()
{
    window_set_icon(window_);
}

void Win32BackEnd::set_caption(const Text& caption)
{
    window_set_caption(window_, caption);
}

std::vector<DisplayMode> Win32BackEnd::full_screen_modes()
{
    return win32_full_screen_modes();
}

void Win32BackEnd::install_fault_handler()
{
    install_division_fault_handler(program_->recorded_fault, program_->application_done, wake_event_);
}

void Win32BackEnd::enter_application_thread()
{
    use_extended_precision();
    mark_application_thread();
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

MessageBoxResult Win32BackEnd::message_box(const std::string& body, const std::string& caption,
                                           DialogButtons buttons)
{
    return win32_message_box(window_, body, caption, buttons);
}

void Win32BackEnd::cancel_message_boxes()
{
    win32_message_boxes_cancel();
}

void Win32BackEnd::ring_bell(const Sleeper& sleep, const std::function<void()>& open_audio)
{
    bell_ring(sleep, open_audio);
}

void Win32BackEnd::open_audio()
{
    bell_open_audio();
}

void Win32BackEnd::close_window()
{
    window_destroy(window_);
    window_ = nullptr;
}
