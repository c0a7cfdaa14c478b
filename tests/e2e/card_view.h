#pragma once
// Reading the play screen from a screenshot: where the cursor frame rests,
// which colour numbers a cell's text is drawn in, and the description line.
// Cells are numbered 1 to 25 row by row from the top left.

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "xwd_image.h"

// The colour number in [first, last] whose palette colour is `rgb`.
std::optional<int> palette_index_in(std::uint32_t rgb, int first, int last);

// Checks the three outlines of a cursor frame resting on `cell`: outer box in
// one colour of 225..238, middle box 72 numbers lower, inner box 208 lower
// (all three follow one pulse); where the 15th character cell of the text
// row lies over the right edges, the text wins. Empty when it holds;
// otherwise the first wrong pixel with what was expected there.
std::optional<std::string> frame_mismatch_at(const Image& screen, int cell);
// True when the outer box's top edge of `cell`'s resting place is black,
// that is, no frame is drawn there.
bool frame_absent_at(const Image& screen, int cell);
// True when the grid's line left of `cell` (one not in the first column) is
// whole along the cell's frame. In the pass the frame comes to rest, the
// black that wipes its place of the pass before still crosses that line.
bool grid_whole_left_of(const Image& screen, int cell);
// The one cell the frame rests on, when exactly one shows a frame.
std::optional<int> frame_cell(const Image& screen);
// Why the screen does not show the frame resting on `cell` alone, for a
// failure report; empty when it does.
std::string frame_report(const Image& screen, int cell);

// The distinct colours of the ink of a cell's text: every pixel of its first
// `characters` character cells that is not black. The frame's right edge
// crosses the 15th character cell of the selected cell, so callers stop
// before it there.
std::set<std::uint32_t> cell_ink(const Image& screen, int cell, int characters);

// Compares two screenshots of the card, each with the frame resting on
// `cell`: every pixel that the animation leaves alone (the grid once its
// shade has settled, the texts of unmarked cells, the black between) must
// be equal; the stripes, whose shade swings, must each be one grey across
// the page and mirror each other; the frame's outlines are not compared.
// Empty when the two agree; otherwise the first difference found.
std::optional<std::string> card_still_mismatch(const Image& expected, const Image& actual, int cell);

// The description line: text row 2 from column 2, trimmed.
std::string description_line(const Image& screen);
