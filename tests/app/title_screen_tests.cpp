// The title screen: its header, seed and status texts, the balls as the
// presented frame shows them, the scroll, and the keys it reacts to.
#include <gtest/gtest.h>

#include "app/title_screen.h"
#include "headless_bingo.h"

namespace {

TEST(TitleTexts, HeaderSeedAndStatusLines)
{
    BingoApp app;
    app.game_name = "Jumper";
    app.list_author = "Kel";
    app.list_version = "2";
    EXPECT_EQ(title_header(app), "Bingo for Jumper by Kel   v.2");
    app.game_name.clear();
    app.list_author.clear();
    EXPECT_EQ(title_header(app), "Bingo for  by    v.2");

    struct SeedCase {
        std::int16_t seed;
        const char* shown;
    };
    for (const SeedCase& c : {SeedCase{7, "Seed is  7"}, SeedCase{-1, "Seed is -1"}, SeedCase{0, "Seed is  0"},
                              SeedCase{-32768, "Seed is -32768"}}) {
        app.seed = c.seed;
        EXPECT_EQ(title_seed(app), c.shown);
    }

    EXPECT_EQ(title_status(app), "Global keys OFF              Press <SPACE> to start!");
    EXPECT_EQ(title_status(app).size(), 52u);
    app.global_keys_on = 1;
    EXPECT_EQ(title_status(app), "Global keys ON               Press <SPACE> to start!");
    EXPECT_EQ(title_status(app).size(), 52u);
}

class TitlePass : public ::testing::Test {
protected:
    HeadlessBingo bingo;
    std::optional<Screen> presented;

    void SetUp() override
    {
        open_page(bingo);
        bingo.app.game_name = "G";
        bingo.app.list_author = "A";
        bingo.app.list_version = "1";
        bingo.app.seed = 42;
        bingo.on_frame = [this](const Screen& frame, const BingoApp&) { presented = frame; };
    }

    bool pass(const Text& key = {})
    {
        if (!key.empty()) {
            key_queue_put(bingo.rt.keys, key.size() == 2 ? 0 : static_cast<std::uint8_t>(key[0]),
                          key.size() == 2 ? static_cast<std::uint8_t>(key[1]) : 1);
        }
        bool space = false;
        EXPECT_TRUE(run_step(bingo, [&] { space = title_pass(bingo.rt, bingo.app); }));
        return space;
    }
};

TEST_F(TitlePass, PresentsTheBallsAtTheGroundThenScrolls)
{
    // All angles 0: ball_x 0 and ball_z 100, so ball 1 has radius 7 at x 281
    // and ball 2 radius 1 at x 318.
    pass();
    ASSERT_TRUE(presented);
    EXPECT_EQ(bingo.app.ball_x, 0);
    EXPECT_EQ(bingo.app.ball_z, 100);
    EXPECT_EQ(presented->at(281, 220), 64) << "ball 1 body";
    EXPECT_EQ(presented->at(281 - 8, 220), 160) << "ball 1 rim";
    EXPECT_EQ(presented->at(281 - 9, 220), 0);
    EXPECT_EQ(presented->at(318, 220), 64) << "ball 2 body";
    EXPECT_EQ(presented->at(318 + 2, 220), 160) << "ball 2 rim";
    // After the presentation the status line's line end scrolled everything up a row.
    EXPECT_EQ(bingo.rt.page->at(281, 212), 64);
    EXPECT_EQ(row_text(*bingo.rt.page, 1).substr(0, 21), "Bingo for G by A   v.");
    EXPECT_EQ(text_at(*bingo.rt.page, 1, 65, 10), "Seed is  4");
    EXPECT_EQ(row_text(*bingo.rt.page, 30), "Global keys OFF              Press <SPACE> to start!");
}

TEST_F(TitlePass, OnlyEnterSpaceAndEscapeAct)
{
    for (const Text& key : {Text{"a"}, key_left, Text{"\t"}, extended_key(';')}) {
        EXPECT_FALSE(pass(key));
        EXPECT_EQ(bingo.app.global_keys_on, 0);
    }
    EXPECT_FALSE(pass(key_enter));
    EXPECT_EQ(bingo.app.global_keys_on, 1);
    EXPECT_FALSE(pass());
    EXPECT_EQ(row_text(*bingo.rt.page, 30), "Global keys ON               Press <SPACE> to start!");
    EXPECT_FALSE(pass(key_enter));
    EXPECT_EQ(bingo.app.global_keys_on, 0);
    EXPECT_TRUE(pass(key_space));
    EXPECT_FALSE(bingo.rt.lifecycle.program_ended.load());
    pass(key_escape);
    EXPECT_TRUE(bingo.rt.lifecycle.program_ended.load());
    EXPECT_EQ(bingo.app.phase, AppPhase::Ended);
}

TEST_F(TitlePass, HuesFollowTheAngles)
{
    bingo.app.phase_a = 1.5;
    bingo.app.phase_d = 0.25;
    pass();
    // The angles have moved on by one frame tick after the hues were taken.
    EXPECT_EQ(bingo.app.ball_hue, 16);  // round(sin(1.5) * 8 + 8) = round(15.98)
    EXPECT_EQ(bingo.app.keys_hue, 32);  // round(sin(1.5) * 16 + 16) = round(31.96)
    EXPECT_EQ(bingo.app.bar_hue, 32);   // round(cos(0.25) * 16 + 16) = round(31.50) goes to the even 32
}

}  // namespace
