// The caption over the card's global keys: the program's own unless the
// card listens and the focused window is out of the keys' reach, and the
// focused window asked about only while the card listens.
#include <gtest/gtest.h>

#include "platform/global_keys_caption.h"

namespace {

// A stand-in for the system's question about the focused window, counting
// how often it is asked.
struct FocusStandIn {
    FocusReach reach;
    int asked = 0;

    FocusReachQuery query()
    {
        return [this] {
            ++asked;
            return reach;
        };
    }
};

const Text program_caption = "Tavrick's BINGO!";
const Text warning = "Tavrick's BINGO! - global keys blocked: run as administrator too";

}  // namespace

TEST(GlobalKeysCaption, TheWarningShowsOnlyWhileListeningToAWindowOutOfReach)
{
    struct Case {
        bool listening;
        FocusReach reach;
        const Text& caption;
        int asked;
    };
    const Case cases[] = {
        {false, FocusReach::reachable, program_caption, 0},
        {false, FocusReach::out_of_reach, program_caption, 0},
        {true, FocusReach::reachable, program_caption, 1},
        {true, FocusReach::out_of_reach, warning, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "listening " << c.listening << ", out of reach "
                                        << (c.reach == FocusReach::out_of_reach));
        FocusStandIn focus{c.reach};
        const bool cut_off = global_keys_cut_off(c.listening, focus.query());
        EXPECT_EQ(window_caption(program_caption, cut_off), c.caption);
        EXPECT_EQ(focus.asked, c.asked) << "times the focused window was asked about";
    }
}

TEST(GlobalKeysCaption, TheNoteFollowsWhicheverCaptionTheProgramSet)
{
    EXPECT_EQ(window_caption("Untitled", true), "Untitled - global keys blocked: run as administrator too");
}
