#pragma once
// How many characters the play and title screens show of a list's texts,
// which the list check and the card's text measure against.

#include <cstddef>

// A cell holds this many characters; a longer text runs into the next one.
inline constexpr std::size_t cell_characters = 15;
// The seed is printed from this column of the title screen's first row.
inline constexpr std::size_t header_characters = 64;
// The description row holds this many characters, from its second column on.
inline constexpr std::size_t description_characters = 79;
