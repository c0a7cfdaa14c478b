/*
 * Recognises repeated cards by a string key made from their objectives. repeated_cards_for must
 * run first, over the same list the picks come from, since its table turns each pick into the
 * first objective that reads alike.
 */
#include "cardtool/repeated_cards.h"

#include <map>
#include <utility>

RepeatedCards repeated_cards_for(const std::vector<Objective>& objectives)
{
    RepeatedCards cards;
    cards.reads_as.reserve(objectives.size());
    std::map<std::pair<Text, Text>, std::int16_t> first_number;
    for (std::size_t i = 0; i < objectives.size(); ++i) {
        const auto number = static_cast<std::int16_t>(i + 1);
        const Objective& objective = objectives[i];
        // try_emplace keeps an entry already there: if objectives 2 and 5 read alike, both get 2.
        const auto first = first_number.try_emplace({objective.text, objective.description}, number).first;
        cards.reads_as.push_back(first->second);
    }
    return cards;
}

std::optional<std::int16_t> repeated_cards_note(RepeatedCards& cards,
                                                const std::array<std::int16_t, card_cells>& picks, std::int16_t seed)
{
    std::string key;
    key.reserve(picks.size() * 2);
    for (const std::int16_t pick : picks) {
        // Picks count from 1. Two bytes for each number, low byte first (300 gives 0x2C, 0x01),
        // keep the key unambiguous without separators.
        const auto number = static_cast<std::uint16_t>(cards.reads_as[static_cast<std::size_t>(pick - 1)]);
        key += static_cast<char>(number & 0xFF);
        key += static_cast<char>(number >> 8);
    }
    const auto [card, first_time] = cards.first_seed.try_emplace(std::move(key), seed);
    if (first_time) return std::nullopt;
    return card->second;
}
