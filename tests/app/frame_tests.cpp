// The routines every animated screen shares: the pulse's swing between 17
// and 30, the fading grid shade, the frame tick's angles and the Escape test.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/frame.h"
#include "headless_bingo.h"

namespace {

// Drives the shared animation routines directly, without running the application: a test works on
// a fresh HeadlessBingo, sets the fields it needs, calls the routine on its Runtime and BingoApp,
// and reads the fields back. pulse_values goes on from where the app's pulse stands, so calls in a
// row form one motion. Time passes on the harness's virtual clock, so pacing is checked without a
// real wait.
std::vector<double> pulse_values(BingoApp& app, Runtime& rt, int steps)
{
    std::vector<double> values;
    for (int i = 0; i < steps; ++i) {
        pulse_step(rt, app);
        values.push_back(app.pulse);
    }
    return values;
}

TEST(PulseStep, RisesFromEighteenToThirtyInTwentyFourSteps)
{
    HeadlessBingo bingo;
    const std::vector<double> values = pulse_values(bingo.app, bingo.rt, 24);
    // Step 1 gives 18.5 and step 24 gives 18.5 + 0.5 * 23 = 30, where the direction turns. Halves
    // are exact in binary, so the doubles can be compared with EXPECT_EQ.
    for (int i = 0; i < 24; ++i) EXPECT_EQ(values[i], 18.5 + 0.5 * i) << "step " << i + 1;
    EXPECT_EQ(bingo.app.pulse_falling, 1);
}

TEST(PulseStep, SwingsWithAPeriodOfFiftyTwoStepsAndStaysInRange)
{
    HeadlessBingo bingo;
    pulse_values(bingo.app, bingo.rt, 24);  // now at 30, falling
    struct Turn {
        int steps;
        double value;
        std::int16_t falling_after;
    };
    // From 30 down to 17 is 13, or 26 steps of 0.5, and 26 more lead back up. The rows run on from
    // one another in one app, so their order matters.
    const Turn turns[] = {{26, 17, 0}, {26, 30, 1}, {26, 17, 0}, {26, 30, 1}};
    for (const Turn& turn : turns) {
        const std::vector<double> values = pulse_values(bingo.app, bingo.rt, turn.steps);
        for (double v : values) {
            EXPECT_GE(v, 17);
            EXPECT_LE(v, 30);
            EXPECT_EQ(v * 2, std::floor(v * 2)) << "pulse moves in halves";
        }
        EXPECT_EQ(values.back(), turn.value);
        EXPECT_EQ(bingo.app.pulse_falling, turn.falling_after);
    }
}

TEST(PulseStep, GridShadeFadesFrom255To240InThirtyStepsThenStays)
{
    HeadlessBingo bingo;
    bingo.app.grid_shade = 255;
    // 29 steps of 0.5 take off 14.5 and leave 240.5; the thirtieth reaches 240, and the 100 after
    // it must not go lower.
    for (int i = 1; i <= 29; ++i) pulse_step(bingo.rt, bingo.app);
    EXPECT_EQ(bingo.app.grid_shade, 240.5);
    pulse_step(bingo.rt, bingo.app);
    EXPECT_EQ(bingo.app.grid_shade, 240);
    for (int i = 0; i < 100; ++i) pulse_step(bingo.rt, bingo.app);
    EXPECT_EQ(bingo.app.grid_shade, 240);
}

TEST(PulseStep, GridShadeOfZeroBeforePlayStaysZero)
{
    HeadlessBingo bingo;
    // A fade that ignored the 0 would leave -5 here, and one that merely clamped would leave 240.
    for (int i = 0; i < 10; ++i) pulse_step(bingo.rt, bingo.app);
    EXPECT_EQ(bingo.app.grid_shade, 0);
}

TEST(FrameTick, AdvancesTheFiveAnglesAndWaitsForTheNextFrame)
{
    HeadlessBingo bingo;
    frame_tick(bingo.rt, bingo.app);  // the first call only sets the frame mark
    const std::uint32_t before = bingo.now_ms;
    // The totals below are those of 100 calls, the one before the loop included: 100 * 0.01 = 1.0
    // for phase_a. The clock was read after that call, so the time covers 99 waits.
    for (int i = 1; i < 100; ++i) frame_tick(bingo.rt, bingo.app);
    EXPECT_NEAR(bingo.app.phase_a, 1.0, 1e-12);
    EXPECT_NEAR(bingo.app.phase_b, 0.1, 1e-12);
    EXPECT_NEAR(bingo.app.phase_c, 5.0, 1e-12);
    EXPECT_NEAR(bingo.app.phase_d, 2.0, 1e-12);
    EXPECT_NEAR(bingo.app.phase_e, 10.0, 1e-12);
    // 99 paced frames at 60 a second on the virtual clock: 1650 ms give or take a sleep.
    EXPECT_NEAR(static_cast<double>(bingo.now_ms - before), 99 * 1000.0 / 60, 17);
}

TEST(IntroNudge, AddsFiveHundredthsToPhaseA)
{
    HeadlessBingo bingo;
    intro_nudge(bingo.rt, bingo.app);
    intro_nudge(bingo.rt, bingo.app);
    EXPECT_DOUBLE_EQ(bingo.app.phase_a, 0.1);
}

TEST(EscapeCheck, EscapeEndsTheProgram)
{
    HeadlessBingo bingo;
    bingo.app.current_key = key_escape;
    bool returned = false;
    // run_step catches the ProgramStop thrown out of escape_check, so the assignment after the
    // call is not reached. True means that the harness did not have to stop a hang.
    EXPECT_TRUE(run_step(bingo, [&] {
        escape_check(bingo.rt, bingo.app);
        returned = true;
    }));
    EXPECT_FALSE(returned);
    EXPECT_TRUE(bingo.rt.lifecycle.program_ended.load());
    EXPECT_EQ(bingo.app.phase, AppPhase::Ended);
}

TEST(EscapeCheck, OtherKeysAndNoKeyDoNothing)
{
    // The doubled Escape shows that the whole text must match, not just its first character.
    for (const Text& key : {Text{}, key_space, key_enter, key_left, Text{"\x1b\x1b"}, Text{"e"}}) {
        HeadlessBingo bingo;
        bingo.app.current_key = key;
        escape_check(bingo.rt, bingo.app);
        EXPECT_FALSE(bingo.rt.lifecycle.program_ended.load());
    }
}

}  // namespace
