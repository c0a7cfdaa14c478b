#include "backend_win32/win32_back_end.h"

#include "backend_win32/console.h"
#include "backend_win32/window.h"
#include "os/system_message.h"
#include "platform/program.h"

namespace {

void set_wake_event(void* event)
{
    SetEvent(static_cast<HANDLE>(event));
}

}  // namespace

void Win32BackEnd::tell_user(StandardStream stream, std::string_view text)
{
    console_tell(stream, text);
}

bool Win32BackEnd::start(std::string& why)
{
    // Closing the console the program was started from must not end it.
    console_let_go();
    clock_start();
    wake_event_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (wake_event_ == nullptr) {
        why = "no event for the main thread: " + system_message(GetLastError());
        return false;
    }
    window_ = window_create(state_, why);
    if (window_ == nullptr) return false;
    video_.set_window(window_);
    state_.video = &video_;
    return true;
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
