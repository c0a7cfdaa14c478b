#include <windows.h>
#include <timeapi.h>

#include <cstdlib>

#include "backend_win32/win32_back_end.h"

namespace {

DWORD started_at = 0;

void restore_timer_resolution()
{
    timeEndPeriod(1);
}

// Windows 11 may drop a process's timer resolution while its windows are
// covered or minimised, the card's usual state while the game is in front:
// sleeps would come in steps of 15.6 ms again and the frame limiter and the
// global keys' polls lose their beat. The call is there from Windows 8 on,
// this setting from Windows 11; elsewhere it is refused or missing.
void keep_timer_resolution_when_hidden()
{
    using SetInformation = BOOL(WINAPI*)(HANDLE, PROCESS_INFORMATION_CLASS, LPVOID, DWORD);
    const auto set_information = reinterpret_cast<SetInformation>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetProcessInformation")));
    if (set_information == nullptr) return;
    PROCESS_POWER_THROTTLING_STATE throttling{};
    throttling.Version = PROCESS_POWER_THROTTLING_CURRENT_VERSION;
    // Taken out of Windows' hands (control) and switched off (state 0).
    throttling.ControlMask = PROCESS_POWER_THROTTLING_IGNORE_TIMER_RESOLUTION;
    throttling.StateMask = 0;
    set_information(GetCurrentProcess(), ProcessPowerThrottling, &throttling, sizeof(throttling));
}

}  // namespace

void clock_start()
{
    // Windows sleeps in steps of about 15.6 ms by default, which would hold
    // the 60-a-second frame limiter near 32 frames a second; 1 ms steps for
    // as long as the program runs.
    if (timeBeginPeriod(1) == TIMERR_NOERROR) std::atexit(restore_timer_resolution);
    keep_timer_resolution_when_hidden();
    started_at = timeGetTime();
}

std::uint32_t clock_ticks()
{
    return timeGetTime() - started_at;
}
