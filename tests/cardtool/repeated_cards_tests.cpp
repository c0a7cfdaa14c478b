// Cards that come round again: which cards count as the same, the first
// seed named for each repeat, and the repeats over a range and over all
// seeds held against a plain comparison of the cells and against the
// generator's states after seeding.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "cardtool/card_source.h"
#include "cardtool/repeated_cards.h"
#include "values/random.h"

namespace {

const std::filesystem::path lists_dir =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "lists";

using Picks = std::array<std::int16_t, card_cells>;

Picks picks_from(std::int16_t first)
{
    Picks picks{};
    for (std::size_t i = 0; i < picks.size(); ++i) picks[i] = static_cast<std::int16_t>(first + i);
    return picks;
}

// Objective 27 repeats objective 1 word for word; objective 28 has its text
// but another description, so the player can tell them apart.
std::vector<Objective> list_with_a_twin()
{
    std::vector<Objective> objectives;
    for (int i = 1; i <= 26; ++i) objectives.push_back({"T" + std::to_string(i), "D" + std::to_string(i)});
    objectives.push_back({"T1", "D1"});
    objectives.push_back({"T1", "another description"});
    return objectives;
}

TEST(RepeatedCards, TheSameCellsAreTheSameCardAndTheFirstSeedIsNamed)
{
    RepeatedCards cards = repeated_cards_for(list_with_a_twin());
    const Picks card = picks_from(1);
    Picks twin = card;
    twin[0] = 27;
    Picks told_apart = card;
    told_apart[0] = 28;
    Picks swapped = card;
    std::swap(swapped[0], swapped[1]);

    EXPECT_EQ(repeated_cards_note(cards, card, 5), std::nullopt);
    EXPECT_EQ(repeated_cards_note(cards, picks_from(2), 6), std::nullopt);
    EXPECT_EQ(repeated_cards_note(cards, card, 9), std::optional<std::int16_t>{5});
    EXPECT_EQ(repeated_cards_note(cards, twin, 10), std::optional<std::int16_t>{5});
    EXPECT_EQ(repeated_cards_note(cards, told_apart, 11), std::nullopt);
    // The same objectives in other cells are another card for a bingo.
    EXPECT_EQ(repeated_cards_note(cards, swapped, 12), std::nullopt);
    EXPECT_EQ(repeated_cards_note(cards, swapped, -3), std::optional<std::int16_t>{12});
}

// Whether two dealt cards show the same texts and descriptions, cell by cell.
bool same_cells(const std::array<CardCell, card_cells>& a, const std::array<CardCell, card_cells>& b)
{
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].text != b[i].text || a[i].description != b[i].description) return false;
    }
    return true;
}

TEST(RepeatedCards, ARangeNamesTheFirstEarlierSeedWithTheSameCells)
{
    for (const char* list : {"puzzle.txt", "platformer.txt"}) {
        CardSource source;
        card_source_load(source, (lists_dir / list).string());
        ASSERT_EQ(card_source_failure(source), "") << list;
        RepeatedCards dealt = repeated_cards_for(source.app.objectives);
        std::vector<std::pair<std::int16_t, std::array<CardCell, card_cells>>> earlier;
        int repeats = 0;
        for (int seed = -300; seed <= 300; ++seed) {
            const auto seed16 = static_cast<std::int16_t>(seed);
            const std::array<CardCell, card_cells> card = card_source_deal(source, seed16);
            std::optional<std::int16_t> expected;
            for (const auto& [other_seed, other_card] : earlier) {
                if (same_cells(card, other_card)) {
                    expected = other_seed;
                    break;
                }
            }
            EXPECT_EQ(repeated_cards_note(dealt, source.app.deal_picks, seed16), expected) << list << " seed " << seed;
            if (expected) ++repeats;
            earlier.emplace_back(seed16, card);
        }
        EXPECT_GT(repeats, 0) << list;
    }
}

// A card follows from the generator's state after seeding, and seeding keeps
// only 16 bits of the seed: over all seeds, each state gives its own card,
// and the cards repeat exactly where the states do.
TEST(RepeatedCards, OverAllSeedsTheCardsRepeatWhereTheSeedingRepeats)
{
    CardSource source;
    card_source_load(source, (lists_dir / "puzzle.txt").string());
    ASSERT_EQ(card_source_failure(source), "");
    RepeatedCards dealt = repeated_cards_for(source.app.objectives);
    std::map<std::uint32_t, std::int16_t> first_seed_of_state;
    std::size_t different = 0;
    for (int seed = -32768; seed <= 32767; ++seed) {
        const auto seed16 = static_cast<std::int16_t>(seed);
        RandomGenerator seeded;
        random_seed(seeded, seed16);
        const std::int16_t first_of_state = first_seed_of_state.try_emplace(seeded.random_state, seed16).first->second;
        card_source_deal(source, seed16);
        const std::optional<std::int16_t> same_as = repeated_cards_note(dealt, source.app.deal_picks, seed16);
        if (!same_as) ++different;
        const std::optional<std::int16_t> expected =
            first_of_state == seed16 ? std::nullopt : std::optional<std::int16_t>{first_of_state};
        ASSERT_EQ(same_as, expected) << "seed " << seed;
    }
    EXPECT_EQ(different, first_seed_of_state.size());
    EXPECT_EQ(different, 31672u);
}

}  // namespace
