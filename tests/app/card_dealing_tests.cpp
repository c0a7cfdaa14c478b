// Dealing: 25 distinct objectives chosen by the seeded generator, the same
// card for the same seed and list, and the last objective's half weight.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "app/card_dealing.h"
#include "headless_bingo.h"
#include "values/random.h"

namespace {

// Numbers the texts from 1, so "o31" on a card shows that pick 31 was dealt, and the matching
// description shows whether the two fields stayed together.
void fill_objectives(BingoApp& app, int count)
{
    app.objectives.clear();
    for (int i = 1; i <= count; ++i) {
        app.objectives.push_back({"o" + std::to_string(i), "about o" + std::to_string(i)});
    }
    // Kept equal to the list's length, since the count is held apart from the vector.
    app.objective_count = static_cast<std::int16_t>(count);
}

// Deals as a fresh program run would: the generator in its start-up state,
// then seeded, and no picks yet.
std::array<std::int16_t, 25> deal_again(HeadlessBingo& bingo, std::int16_t seed)
{
    // Seeding replaces only the upper 16 bits of the 24-bit state, as ReferenceGenerator::seed
    // spells out. Without this reset, the low byte left by an earlier deal on the same bingo would
    // change the next card.
    bingo.rt.random.random_state = RandomGenerator{}.random_state;
    bingo.app.deal_picks = {};
    random_seed(bingo.rt.random, seed);
    deal_card(bingo.rt, bingo.app);
    return bingo.app.deal_picks;
}

// Builds a new app for each call, so comparing two calls with the same seed also shows that
// nothing carries over between them.
std::array<std::int16_t, 25> dealt_picks(std::int16_t seed, int count)
{
    HeadlessBingo bingo;
    fill_objectives(bingo.app, count);
    return deal_again(bingo, seed);
}

// The generator written out from its formula: a 24-bit linear congruential
// generator seeded through the top word of the seed's double pattern.
struct ReferenceGenerator {
    std::uint32_t state = 0x50000;

    // Folds the double's top 32 bits to 16 and puts them above the kept low byte. Seed 1 is
    // 0x3FF00000 in its top word, folds to 0x3FF0 and gives state 0x3FF000. The ignored low word
    // is zero for every 16-bit integer seed.
    void seed(double value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        std::uint32_t h = static_cast<std::uint32_t>(bits >> 32);
        h ^= h >> 16;
        state = ((h & 0xFFFF) << 8) | (state & 0xFF);
    }

    float next()
    {
        // The product may wrap at 32 bits without harm, because the mask keeps only the low 24.
        // From state 0 this gives 12820163, which is 0.7641413 after the division.
        state = (state * 16598013u + 12820163u) & 0xFFFFFF;
        return static_cast<float>(state / 16777216.0);
    }
};

// Needs a count of at least 25, or the loop could never collect enough distinct picks.
std::array<std::int16_t, 25> reference_picks(std::int16_t seed, int count)
{
    ReferenceGenerator generator;
    generator.seed(seed);
    std::vector<std::int16_t> picks;
    while (picks.size() < 25) {
        // The product goes through single precision; the rounding is ties-to-even.
        const float product = static_cast<float>(static_cast<double>(generator.next()) * count);
        const auto pick = static_cast<std::int16_t>(std::nearbyint(product));
        // A 0 or a repeat is dropped but has still used up a draw, so later picks depend on the
        // rejections too. Rounding gives 0 and the last number only half an interval each: with 25
        // objectives, 25 needs a product above 24.5.
        if (pick != 0 && std::find(picks.begin(), picks.end(), pick) == picks.end()) picks.push_back(pick);
    }
    std::array<std::int16_t, 25> out{};
    std::copy(picks.begin(), picks.end(), out.begin());
    return out;
}

TEST(DealCard, ExactlyTwentyFiveObjectivesAllLandOnTheCard)
{
    HeadlessBingo bingo;
    fill_objectives(bingo.app, 25);
    random_seed(bingo.rt.random, 4321);
    deal_card(bingo.rt, bingo.app);
    std::set<std::string> texts;
    for (const CardCell& cell : bingo.app.card) {
        texts.insert(cell.text);
        EXPECT_EQ(cell.description, "about " + cell.text);
        EXPECT_EQ(cell.mark, MarkNone);
    }
    EXPECT_EQ(texts.size(), 25u);
}

TEST(DealCard, TheSameSeedAndListGiveTheSameCells)
{
    for (std::int16_t seed : {0, 1, -1, 99, -32768, 32767}) {
        EXPECT_EQ(dealt_picks(seed, 40), dealt_picks(seed, 40)) << "seed " << seed;
    }
    EXPECT_NE(dealt_picks(1, 40), dealt_picks(2, 40));
}

TEST(DealCard, PicksFollowTheGeneratorsSequence)
{
    // Worked out from the generator's sequence: seed 0 starts 0.7641413 and
    // 0.3576428, so with 25 objectives the first cells take 19 and 9.
    struct Case {
        std::int16_t seed;
        int count;
        std::array<std::int16_t, 25> picks;
    };
    const Case cases[] = {
        {0, 25, {19, 9, 3, 18, 1, 13, 15, 6, 10, 24, 25, 11, 12, 17, 16, 7, 5, 8, 4, 23, 22, 2, 20, 21, 14}},
        {0, 40, {31, 14, 4, 28, 2, 21, 29, 25, 10, 16, 38, 39, 17, 19, 27, 9, 1, 11, 8, 26, 30, 5, 12, 6, 18}},
        {7, 30, {14, 30, 5, 22, 11, 7, 18, 1, 23, 25, 8, 24, 15, 4, 19, 16, 12, 28, 26, 3, 10, 13, 27, 2, 17}},
        {-1, 100, {26, 61, 11, 44, 76, 55, 24, 20, 71, 72, 96, 99, 54, 80, 47, 56, 69, 2, 4, 39, 82, 49, 48, 37, 31}},
    };
    for (const Case& c : cases) EXPECT_EQ(dealt_picks(c.seed, c.count), c.picks) << "seed " << c.seed;
}

TEST(DealCard, PicksMatchTheGeneratorFormulaOverManySeeds)
{
    // Stepping by 7 samples 86 seeds of both signs; the first mismatch ends the test.
    for (int seed = -300; seed <= 300; seed += 7) {
        for (int count : {25, 31, 64}) {
            const auto s = static_cast<std::int16_t>(seed);
            ASSERT_EQ(dealt_picks(s, count), reference_picks(s, count)) << "seed " << seed << ", " << count;
        }
    }
}

// Cells fill row by row, five to a row, so card[5] holds the sixth pick of the seed 0, count 40
// case above, which is 21.
TEST(DealCard, CellsTakeTheirObjectivesInTheOrderOfTheDraws)
{
    HeadlessBingo bingo;
    fill_objectives(bingo.app, 40);
    random_seed(bingo.rt.random, 0);
    deal_card(bingo.rt, bingo.app);
    EXPECT_EQ(bingo.app.card[0].text, "o31");   // top left
    EXPECT_EQ(bingo.app.card[5].text, "o21");   // second row, left
    EXPECT_EQ(bingo.app.card[24].text, "o18");  // bottom right
}

TEST(DealCard, TheLastObjectiveIsDealtAboutHalfAsOften)
{
    HeadlessBingo bingo;
    fill_objectives(bingo.app, 100);
    std::map<int, int> dealt;
    // The counter is an int because stepping past 32760 would not fit in 16 bits.
    for (int seed = -32768; seed <= 32767; seed += 8) {
        for (std::int16_t pick : deal_again(bingo, static_cast<std::int16_t>(seed))) ++dealt[pick];
    }
    double others = 0;
    for (int i = 1; i <= 99; ++i) others += dealt[i];
    others /= 99;
    const double ratio = dealt[100] / others;
    RecordProperty("last_to_others", std::to_string(ratio));
    // The expected ratio lies a little above one half, since drawing without repeats favours the
    // lighter number slightly.
    EXPECT_GT(ratio, 0.4);
    EXPECT_LT(ratio, 0.6);
    // Looks the key up with count, as dealt[0] would insert it; the summing loop starts at 1 and
    // so does not add it either.
    EXPECT_EQ(dealt.count(0), 0u) << "0 is never dealt";
}

TEST(DealCard, WithTooFewObjectivesItDrawsNothingAndLeavesTheCard)
{
    HeadlessBingo bingo;
    fill_objectives(bingo.app, 24);
    random_seed(bingo.rt.random, 5);
    // Saved after seeding, so an unchanged state proves that not even one number was drawn.
    const std::uint32_t state = bingo.rt.random.random_state;
    deal_card(bingo.rt, bingo.app);
    EXPECT_EQ(bingo.rt.random.random_state, state);
    for (const CardCell& cell : bingo.app.card) EXPECT_EQ(cell.text, "");
    EXPECT_EQ(bingo.app.deal_picks, (std::array<std::int16_t, 25>{}));
}

}  // namespace
