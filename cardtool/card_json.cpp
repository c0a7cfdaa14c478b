/*
 * Writes a dealt card as one JSON object by appending keys in a fixed order. The card's own fields
 * come first, then one object for each cell, then the optional repeat key.
 */
#include "cardtool/card_json.h"

#include "cardtool/json_string.h"
#include "os/utf8.h"

namespace {

std::string cell_json(const BingoApp& app, int cell)
{
    // Cells count from 1, the arrays from 0: cell 8 is index 7, so row 7 / 5 + 1 = 2 and column 7
    // % 5 + 1 = 3.
    const auto index = static_cast<std::size_t>(cell - 1);
    return "{\"cell\":" + std::to_string(cell) + ",\"row\":" + std::to_string((cell - 1) / card_columns + 1) +
           ",\"column\":" + std::to_string((cell - 1) % card_columns + 1) +
           ",\"objective\":" + std::to_string(app.deal_picks[index]) +
           ",\"text\":" + json_card_text(app.card[index].text) +
           ",\"description\":" + json_card_text(app.card[index].description) + '}';
}

}  // namespace

std::string card_json(const Text& file, std::int16_t seed, const BingoApp& app, std::optional<std::int16_t> same_as)
{
    std::string out = "{\"format\":" + std::to_string(card_json_format) + ",\"file\":" + json_string(valid_utf8(file)) +
                      ",\"seed\":" + std::to_string(seed) + ",\"game_name\":" + json_card_text(app.game_name) +
                      ",\"author\":" + json_card_text(app.list_author) +
                      ",\"version\":" + json_card_text(app.list_version) + ",\"cells\":[";
    for (int cell = 1; cell <= card_cells; ++cell) {
        if (cell > 1) out += ',';
        out += cell_json(app, cell);
    }
    out += ']';
    // Tests presence, not value, so an earlier seed of 0 is still written.
    if (same_as) out += ",\"same_as\":" + std::to_string(*same_as);
    return out + '}';
}
