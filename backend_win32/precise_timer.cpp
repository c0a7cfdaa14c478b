#include "backend_win32/precise_timer.h"

#include <cmath>

namespace {

// Windows 10 1803's flag, which mingw-w64's headers do not name yet.
constexpr DWORD high_resolution_flag = 0x00000002;

// A relative due time in the timer's units of 100 ns, negative by its rule;
// at least one unit, since 0 would mean an absolute time long past (which
// fires at once too, but says less).
LARGE_INTEGER due_in(double ms)
{
    LARGE_INTEGER due{};
    const double units = std::ceil(ms * 10'000.0);
    due.QuadPart = -static_cast<LONGLONG>(units >= 1 ? units : 1);
    return due;
}

}  // namespace

PreciseTimer::PreciseTimer(TimerMaker make)
{
    timer_ = make(nullptr, nullptr, high_resolution_flag, TIMER_ALL_ACCESS);
    high_resolution_ = timer_ != nullptr;
    if (timer_ == nullptr) timer_ = make(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
}

PreciseTimer::~PreciseTimer()
{
    if (timer_ != nullptr) CloseHandle(timer_);
}

void PreciseTimer::arm_in(double ms)
{
    const LARGE_INTEGER due = due_in(ms);
    SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE);
}

void PreciseTimer::sleep_for(double ms)
{
    if (!(ms > 0)) {
        Sleep(0);
        return;
    }
    if (timer_ == nullptr) {
        Sleep(static_cast<DWORD>(std::ceil(ms)));
        return;
    }
    arm_in(ms);
    WaitForSingleObject(timer_, INFINITE);
}
