#pragma once
// Text on the 8x8 grid: colours, clearing, the cursor, printing with wrapping,
// line ends, scrolling of the print area and the control codes.

#include <optional>
#include <string_view>

#include "screen/screen.h"

void screen_color(Screen& screen, std::optional<std::int64_t> foreground,
                  std::optional<std::int64_t> background = std::nullopt);
void screen_clear(Screen& screen);
void screen_locate(Screen& screen, std::optional<std::int64_t> row, std::optional<std::int64_t> column);
void screen_print(Screen& screen, std::string_view text, bool end_line);

// Moves to column 1 of the next row, scrolling the print area when needed.
void line_end(Screen& screen);
// Starts a new line first when the text would run past the last column.
void fit_text(Screen& screen, std::string_view text);
