#pragma once
// Reading the 640x240 page back from a window that shows it enlarged: each
// page pixel a block of `scale` by `scale` screen pixels from (left, top).

#include <optional>
#include <string>

#include "xwd_image.h"

inline constexpr int scaled_page_width = 640;
inline constexpr int scaled_page_height = 240;

// The first page pixel whose block is not all one colour, described, or
// nothing when every block is one colour.
std::optional<std::string> first_mixed_block(const Image& image, int left, int top, int scale);

// The page: one pixel of each block.
Image page_of_blocks(const Image& image, int left, int top, int scale);
