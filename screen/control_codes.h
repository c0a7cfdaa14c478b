#pragma once
// The bytes the text layer acts on instead of drawing them as glyphs, and
// the keys of the same codes the line entry handles itself.

#include <cstdint>

namespace control_code {
inline constexpr std::uint8_t bell = 7;
inline constexpr std::uint8_t backspace = 8;  // a key of the line entry; printed, a glyph
inline constexpr std::uint8_t tab = 9;
inline constexpr std::uint8_t line_feed = 10;
inline constexpr std::uint8_t home = 11;
inline constexpr std::uint8_t clear_page = 12;
inline constexpr std::uint8_t carriage_return = 13;
inline constexpr std::uint8_t cursor_right = 28;
inline constexpr std::uint8_t cursor_left = 29;
inline constexpr std::uint8_t cursor_up = 30;
inline constexpr std::uint8_t cursor_down = 31;
}  // namespace control_code
