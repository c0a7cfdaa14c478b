#pragma once
// A waitable timer for one thread's timed waits. From Windows 10 1803 on,
// a timer made high-resolution (CREATE_WAITABLE_TIMER_HIGH_RESOLUTION) fires
// at its time to a fraction of a millisecond without raising the system
// timer, which would make the whole PC tick at 1 kHz. Older systems refuse
// the flag; the timer is then a plain one, firing on the system's tick
// (frame_timer_resolution.h says what the program does about that).

#include <windows.h>

// Made with the flags given; null and the reason in GetLastError when refused.
using TimerMaker = HANDLE(WINAPI*)(LPSECURITY_ATTRIBUTES, LPCWSTR, DWORD, DWORD);

class PreciseTimer {
public:
    explicit PreciseTimer(TimerMaker make = CreateWaitableTimerExW);
    ~PreciseTimer();
    PreciseTimer(const PreciseTimer&) = delete;
    PreciseTimer& operator=(const PreciseTimer&) = delete;

    // False when Windows made no timer at all (out of handles).
    bool valid() const { return timer_ != nullptr; }
    bool high_resolution() const { return high_resolution_; }
    // Signalled once it fires; a wait on it resets it.
    HANDLE handle() const { return timer_; }

    // Fires `ms` from now, at once when that is not above 0.
    void arm_in(double ms);
    // Sleeps the calling thread for `ms` (on a plain Sleep when the timer
    // could not be made).
    void sleep_for(double ms);

private:
    HANDLE timer_ = nullptr;
    bool high_resolution_ = false;
};
