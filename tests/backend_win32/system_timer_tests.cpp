// The timed waits without a raised system timer: a high-resolution timer
// where Windows makes one, and where it refuses the flag, the system timer
// raised only while frames run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend_win32/clock.h"
#include "backend_win32/frame_timer_resolution.h"
#include "backend_win32/precise_timer.h"

namespace {

constexpr DWORD high_resolution_flag = 0x00000002;

// Windows 10 before 1803: the flag is an invalid parameter.
HANDLE WINAPI refusing_high_resolution(LPSECURITY_ATTRIBUTES attributes, LPCWSTR name, DWORD flags, DWORD access)
{
    if ((flags & high_resolution_flag) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateWaitableTimerExW(attributes, name, flags, access);
}

HANDLE WINAPI refusing_every_timer(LPSECURITY_ATTRIBUTES, LPCWSTR, DWORD, DWORD)
{
    SetLastError(ERROR_NO_SYSTEM_RESOURCES);
    return nullptr;
}

// The calls made of timeBeginPeriod and timeEndPeriod, in order.
struct PeriodCalls {
    std::vector<std::string> made;
    unsigned begin_answer = 0;  // TIMERR_NOERROR

    FrameTimerResolution resolution()
    {
        return FrameTimerResolution(
            [this](unsigned ms) {
                made.push_back("begin " + std::to_string(ms));
                return begin_answer;
            },
            [this](unsigned ms) {
                made.push_back("end " + std::to_string(ms));
                return 0u;
            });
    }
};

TEST(PreciseTimer, WhereTheFlagIsRefusedAPlainTimerStillSleeps)
{
    clock_start();
    PreciseTimer timer(refusing_high_resolution);
    ASSERT_TRUE(timer.valid());
    EXPECT_FALSE(timer.high_resolution());
    const double start = clock_fine_ticks();
    timer.sleep_for(5);
    EXPECT_GE(clock_fine_ticks() - start, 4.9);
}

TEST(PreciseTimer, WithoutAnyTimerASleepStillLasts)
{
    clock_start();
    PreciseTimer timer(refusing_every_timer);
    EXPECT_FALSE(timer.valid());
    EXPECT_FALSE(timer.high_resolution());
    const double start = clock_fine_ticks();
    timer.sleep_for(3);
    EXPECT_GE(clock_fine_ticks() - start, 2.9);
}

TEST(PreciseTimer, AnArmedTimerFiresAtItsTimeAndNotBefore)
{
    clock_start();
    PreciseTimer timer;
    ASSERT_TRUE(timer.valid());
    const double start = clock_fine_ticks();
    timer.arm_in(8.5);
    EXPECT_EQ(WaitForSingleObject(timer.handle(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(WaitForSingleObject(timer.handle(), INFINITE), WAIT_OBJECT_0);
    EXPECT_GE(clock_fine_ticks() - start, 8.4);
    // A time that has passed fires at once.
    timer.arm_in(-3);
    EXPECT_EQ(WaitForSingleObject(timer.handle(), INFINITE), WAIT_OBJECT_0);
}

TEST(FrameTimerResolution, IsRaisedOnlyWhileFramesRunWhereTimersAreNotPrecise)
{
    PeriodCalls calls;
    FrameTimerResolution resolution = calls.resolution();
    PreciseTimer timer(refusing_high_resolution);
    resolution.set_needed(!timer.high_resolution());
    resolution.frames_stop();  // the intro's first wait: nothing held yet
    resolution.frames_run();
    resolution.frames_run();
    EXPECT_TRUE(resolution.held());
    resolution.frames_stop();  // a prompt waits for a key
    resolution.frames_stop();  // ... and a message box opens
    EXPECT_FALSE(resolution.held());
    resolution.frames_run();  // the card
    resolution.frames_stop();
    EXPECT_EQ(calls.made, (std::vector<std::string>{"begin 1", "end 1", "begin 1", "end 1"}));
}

TEST(FrameTimerResolution, IsNeverRaisedWithHighResolutionTimers)
{
    PeriodCalls calls;
    FrameTimerResolution resolution = calls.resolution();
    resolution.set_needed(false);
    resolution.frames_run();
    resolution.frames_stop();
    EXPECT_FALSE(resolution.held());
    EXPECT_TRUE(calls.made.empty());
}

TEST(FrameTimerResolution, ARefusedRaiseIsNotLoweredAndIsAskedForAgain)
{
    PeriodCalls calls;
    calls.begin_answer = 97;  // TIMERR_NOCANDO
    FrameTimerResolution resolution = calls.resolution();
    resolution.set_needed(true);
    resolution.frames_run();
    EXPECT_FALSE(resolution.held());
    calls.begin_answer = 0;
    resolution.frames_run();
    resolution.frames_stop();
    EXPECT_EQ(calls.made, (std::vector<std::string>{"begin 1", "begin 1", "end 1"}));
}

}  // namespace
