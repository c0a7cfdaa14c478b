/*
 * Joins the cells' texts into one array, in card order, with commas only between objects.
 */
#include "cardtool/board_json.h"

#include "cardtool/json_string.h"

std::string board_json(const BingoApp& app)
{
    std::string out = "[";
    for (const CardCell& cell : app.card) {
        if (out.size() > 1) out += ',';
        out += "{\"name\":" + json_card_text(cell.text) + "}";
    }
    return out + "]";
}
