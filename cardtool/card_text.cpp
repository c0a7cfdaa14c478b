/*
 * Lays a dealt card out as plain text: a header, a ruled grid, then a numbered list. Column widths
 * are measured over the whole card first, because the rules, the grid rows and the list's text
 * column all depend on them. Widths count the bytes of the stored text, one for each character
 * shown, not the bytes of its UTF-8 form.
 */
#include "cardtool/card_text.h"

#include <algorithm>
#include <array>

#include "app/title_screen.h"
#include "cardtool/check_wording.h"
#include "os/code_page_437.h"
#include "cardtool/list_check.h"

namespace {

// `text` shown, then blanks up to `width` columns.
std::string padded(const Text& text, std::size_t width)
{
    // The comparison keeps the unsigned subtraction from wrapping round when the text is wider
    // than the column.
    return code_page_437_for_terminal(text) + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// Row and column count from 0: row 1, column 2 is index 7.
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
            width = std::max(width, cell_text(app, row, column).size());
        }
        widths[static_cast<std::size_t>(column)] = width;
    }
    return widths;
}

// The 2 covers the blank on each side of a text, so a width of 3 gives five dashes.
std::string rule(const std::array<std::size_t, card_columns>& widths)
{
    std::string line = "+";
    for (const std::size_t width : widths) line += std::string(width + 2, '-') + "+";
    return line + "\n";
}

}  // namespace

std::string card_text(const Text& file, std::int16_t seed, const BingoApp& app, std::optional<std::int16_t> same_as)
{
    // A separate state carries the seed passed in to the title functions and leaves `app`
    // unchanged.
    BingoApp header;
    header.game_name = app.game_name;
    header.list_author = app.list_author;
    header.list_version = app.list_version;
    header.seed = seed;
    std::string out = printable(file) + "\n" + code_page_437_for_terminal(title_header(header)) + "\n" +
                      title_seed(header) + "\n";
    if (same_as) out += "same card as seed " + std::to_string(*same_as) + "\n";

    const std::array<std::size_t, card_columns> widths = column_widths(app);
    out += rule(widths);
    for (int row = 0; row < card_cells / card_columns; ++row) {
        out += "|";
        for (int column = 0; column < card_columns; ++column) {
            out +=
                " " + padded(cell_text(app, row, column), widths[static_cast<std::size_t>(column)]) + " |";
        }
        out += "\n" + rule(widths);
    }
    // The widest grid column fits every text, so the descriptions line up.
    const std::size_t text_width = *std::max_element(widths.begin(), widths.end());
    for (int cell = 1; cell <= card_cells; ++cell) {
        const CardCell& card_cell = app.card[static_cast<std::size_t>(cell - 1)];
        std::string number = std::to_string(cell);
        std::string line = std::string(3 - number.size(), ' ') + number + "  " + padded(card_cell.text, text_width) +
                           "  " + code_page_437_for_terminal(card_cell.description);
        // Drops the padding left by an empty description; the cell number ensures a non-blank
        // character is found.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    return out;
}
