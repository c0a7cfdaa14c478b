#include "cardtool/card_text.h"

#include <algorithm>
#include <array>

#include "app/title_screen.h"
#include "cardtool/check_wording.h"
#include "cardtool/list_check.h"

namespace {

const Text& cell_text(const BingoApp& app, int row, int column)
{
    return app.card[static_cast<std::size_t>(row * card_columns + column)].text;
}

// A column is as wide as a card cell, or wider when a text in it is longer.
std::array<std::size_t, card_columns> column_widths(const BingoApp& app)
{
    std::array<std::size_t, card_columns> widths{};
    for (int column = 0; column < card_columns; ++column) {
        std::size_t width = cell_characters;
        for (int row = 0; row < card_cells / card_columns; ++row) {
            width = std::max(width, printable(cell_text(app, row, column)).size());
        }
        widths[static_cast<std::size_t>(column)] = width;
    }
    return widths;
}

std::string rule(const std::array<std::size_t, card_columns>& widths)
{
    std::string line = "+";
    for (const std::size_t width : widths) line += std::string(width + 2, '-') + "+";
    return line + "\n";
}

std::string padded(const std::string& text, std::size_t width)
{
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

}  // namespace

std::string card_text(const Text& file, std::int16_t seed, const BingoApp& app)
{
    BingoApp shown;
    shown.game_name = app.game_name;
    shown.list_author = app.list_author;
    shown.list_version = app.list_version;
    shown.seed = seed;
    std::string out = printable(file) + "\n" + printable(title_header(shown)) + "\n" + title_seed(shown) + "\n";

    const std::array<std::size_t, card_columns> widths = column_widths(app);
    out += rule(widths);
    for (int row = 0; row < card_cells / card_columns; ++row) {
        out += "|";
        for (int column = 0; column < card_columns; ++column) {
            out +=
                " " + padded(printable(cell_text(app, row, column)), widths[static_cast<std::size_t>(column)]) + " |";
        }
        out += "\n" + rule(widths);
    }
    const std::size_t text_width = *std::max_element(widths.begin(), widths.end());
    for (int cell = 1; cell <= card_cells; ++cell) {
        const CardCell& card_cell = app.card[static_cast<std::size_t>(cell - 1)];
        std::string number = std::to_string(cell);
        std::string line = std::string(3 - number.size(), ' ') + number + "  " +
                           padded(printable(card_cell.text), text_width) + "  " + printable(card_cell.description);
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    return out;
}
