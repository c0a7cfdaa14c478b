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

}  // namespace

void clock_start()
{
    // Windows sleeps in steps of about 15.6 ms by default, which would hold
    // the 60-a-second frame limiter near 32 frames a second; 1 ms steps for
    // as long as the program runs.
    if (timeBeginPeriod(1) == TIMERR_NOERROR) std::atexit(restore_timer_resolution);
    started_at = timeGetTime();
}

std::uint32_t clock_ticks()
{
    return timeGetTime() - started_at;
}
