#include "screen/text_layer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "screen/control_codes.h"
#include "screen/font.h"
#include "screen/page_errors.h"

namespace {

constexpr int cell_size = 8;

bool is_colour_number(std::int64_t value)
{
    return value >= 0 && value <= 255;
}

std::uint8_t* pixel_row(Screen& screen, int y)
{
    return screen.pixels.data() + static_cast<std::size_t>(y) * screen.width;
}

// For each byte of a glyph row, eight bytes in the order its pixels lie in
// memory, 0xFF where the bit is set: a whole row is then chosen between ink
// and paper with masks and written with one 8-byte store.
constexpr std::array<std::uint64_t, 256> make_row_masks()
{
    static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);
    std::array<std::uint64_t, 256> masks{};
    for (unsigned bits = 0; bits < masks.size(); ++bits) {
        for (int column = 0; column < cell_size; ++column) {
            if ((bits & (0x80u >> column)) == 0) continue;
            const int byte = std::endian::native == std::endian::little ? column : cell_size - 1 - column;
            masks[bits] |= std::uint64_t{0xFF} << (8 * byte);
        }
    }
    return masks;
}

constexpr std::array<std::uint64_t, 256> row_masks = make_row_masks();

// The colour number in each of the eight bytes.
constexpr std::uint64_t in_every_byte(std::uint8_t colour)
{
    return std::uint64_t{colour} * 0x0101010101010101u;
}

// Writes all 64 pixels of the cell under the cursor: glyph bits in the
// foreground, the rest in the background.
void draw_glyph(Screen& screen, std::uint8_t code)
{
    const int left = (screen.cursor_column - 1) * cell_size;
    const int top = (screen.cursor_row - 1) * cell_size;
    if (left < 0 || top < 0 || left + cell_size > screen.width || top + cell_size > screen.height) return;
    const std::uint64_t ink = in_every_byte(static_cast<std::uint8_t>(screen.foreground & 0xFF));
    const std::uint64_t paper = in_every_byte(static_cast<std::uint8_t>(screen.background & 0xFF));
    for (int row = 0; row < glyph_height; ++row) {
        const std::uint64_t mask = row_masks[font_8x8[code * glyph_height + row]];
        const std::uint64_t pixels = (ink & mask) | (paper & ~mask);
        std::memcpy(pixel_row(screen, top + row) + left, &pixels, sizeof pixels);
    }
}

// Moves the pixel rows of the print area up by one text row and clears its
// last text row. Rows below the print area are not touched.
void scroll_print_area(Screen& screen)
{
    const int first = (screen.print_top - 1) * cell_size;
    const int last = screen.print_bottom * cell_size;  // one past the area
    if (first < 0 || last > screen.height || last - first <= cell_size) return;
    const std::size_t row_bytes = screen.width;
    std::memmove(pixel_row(screen, first), pixel_row(screen, first + cell_size),
                 row_bytes * static_cast<std::size_t>(last - first - cell_size));
    std::memset(pixel_row(screen, last - cell_size), static_cast<int>(screen.background & 0xFF),
                row_bytes * cell_size);
}

// Draws one glyph and advances; past the last column it either wraps at once
// or, for the text's last byte without a line end, waits in the last column.
// Returns whether it wrapped.
bool put_glyph(Screen& screen, std::uint8_t code, bool wrap_now)
{
    draw_glyph(screen, code);
    screen.cursor_column += 1;
    if (screen.cursor_column <= screen.text_columns()) return false;
    if (wrap_now) {
        line_end(screen);
        return true;
    }
    screen.cursor_column = static_cast<std::int16_t>(screen.text_columns());
    screen.line_end_pending = 1;
    return false;
}

// Spaces up to and including the next column that is a multiple of eight.
bool put_tab(Screen& screen, bool wrap_now)
{
    for (;;) {
        const bool tab_stop = screen.cursor_column % 8 == 0;
        const bool wrapped = put_glyph(screen, ' ', wrap_now);
        if (tab_stop || wrapped) return wrapped;
    }
}

void cursor_right(Screen& screen)
{
    if (screen.cursor_row >= screen.print_bottom && screen.cursor_column >= screen.text_columns()) return;
    screen.cursor_column += 1;
    if (screen.cursor_column > screen.text_columns()) {
        screen.cursor_row += 1;
        screen.cursor_column = 1;
    }
}

void cursor_left(Screen& screen)
{
    const bool at_stop_row = screen.cursor_row == screen.print_top || screen.cursor_row > screen.print_bottom;
    if (screen.cursor_column == 1 && at_stop_row) return;
    screen.cursor_column -= 1;
    if (screen.cursor_column == 0) {
        screen.cursor_row -= 1;
        screen.cursor_column = static_cast<std::int16_t>(screen.text_columns());
    }
}

// Acts on a control code; false when the byte is an ordinary glyph.
bool act_on_control_code(Screen& screen, std::uint8_t code)
{
    switch (code) {
    case control_code::bell:
        if (screen.bell) screen.bell();
        return true;
    case control_code::line_feed:
    case control_code::carriage_return: line_end(screen); return true;
    case control_code::home:
        screen.cursor_column = 1;
        screen.cursor_row = screen.print_top;
        return true;
    case control_code::clear_page: screen_clear(screen); return true;
    case control_code::cursor_right: cursor_right(screen); return true;
    case control_code::cursor_left: cursor_left(screen); return true;
    case control_code::cursor_up:
        if (screen.cursor_row > screen.print_top && screen.cursor_row <= screen.print_bottom) screen.cursor_row -= 1;
        return true;
    case control_code::cursor_down:
        if (screen.cursor_row >= screen.print_top && screen.cursor_row < screen.print_bottom) screen.cursor_row += 1;
        return true;
    default: return false;
    }
}

}  // namespace

void screen_color(Screen& screen, std::optional<std::int64_t> foreground, std::optional<std::int64_t> background)
{
    if (screen_error_pending(screen)) return;
    if ((foreground && !is_colour_number(*foreground)) || (background && !is_colour_number(*background))) {
        screen_raise_error(screen, error_code::illegal_function_call);
        return;
    }
    if (foreground) screen.foreground = static_cast<std::uint32_t>(*foreground);
    if (background) screen.background = static_cast<std::uint32_t>(*background);
}

void screen_clear(Screen& screen)
{
    if (screen_error_pending(screen)) return;
    std::fill(screen.pixels.begin(), screen.pixels.end(), static_cast<std::uint8_t>(screen.background & 0xFF));
    screen.cursor_row = screen.print_top;
    screen.cursor_column = 1;
    screen.graphics_x = static_cast<float>(screen.view.x2 - screen.view.x1 + 1) / 2;
    screen.graphics_y = static_cast<float>(screen.view.y2 - screen.view.y1 + 1) / 2;
}

void screen_locate(Screen& screen, std::optional<std::int64_t> row, std::optional<std::int64_t> column)
{
    if (screen_error_pending(screen)) return;
    const bool bad_row = row && (*row < screen.print_top || (*row > screen.print_bottom && *row != screen.text_rows()));
    const bool bad_column = column && (*column < 1 || *column > screen.text_columns());
    if (bad_row || bad_column) {
        screen_raise_error(screen, error_code::illegal_function_call);
        return;
    }
    if (row) screen.cursor_row = static_cast<std::int16_t>(*row);
    if (column) screen.cursor_column = static_cast<std::int16_t>(*column);
    screen.line_end_pending = 0;
}

void line_end(Screen& screen)
{
    screen.cursor_row += 1;
    screen.cursor_column = 1;
    if (screen.cursor_row <= screen.print_bottom) return;
    scroll_print_area(screen);
    screen.cursor_row = screen.print_bottom;
}

void fit_text(Screen& screen, std::string_view text)
{
    if (screen.line_end_pending || screen.cursor_column == 1) return;
    const auto end = static_cast<std::int64_t>(screen.cursor_column - 1) * 8 + 8 * static_cast<std::int64_t>(text.size());
    if (end > screen.width) line_end(screen);
}

void screen_print(Screen& screen, std::string_view text, bool end_line)
{
    if (screen_error_pending(screen)) return;
    fit_text(screen, text);
    if (screen.line_end_pending && (!text.empty() || end_line)) {
        screen.line_end_pending = 0;
        if (!text.empty()) line_end(screen);
    }
    bool wrapped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto code = static_cast<std::uint8_t>(text[i]);
        const bool wrap_now = end_line || i + 1 < text.size();
        wrapped = false;
        if (act_on_control_code(screen, code)) continue;
        wrapped = code == control_code::tab ? put_tab(screen, wrap_now) : put_glyph(screen, code, wrap_now);
    }
    if (end_line && !wrapped) line_end(screen);
}
