#pragma once
// Screenshots as the `xwd` tool writes them: a big-endian header, the window
// name, a colour table, then the pixels of a ZPixmap image. Images of 24 or
// 32 bits a pixel from TrueColor or DirectColor visuals are read, which is
// what windows on an Xvfb screen of depth 24 use (classic SDL 1.2 picks a
// DirectColor visual, whose levels come from the colour table); the pixel
// bytes follow the byte order the header names.

#include <cstdint>
#include <span>
#include <vector>

// An RGB picture, one 0xRRGGBB value a pixel, row by row from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The part of `image` of the given size whose top left corner is at (x, y);
// the rectangle must lie inside the image.
Image image_crop(const Image& image, int x, int y, int width, int height);

// Throws std::runtime_error naming what is wrong with a malformed dump.
Image xwd_parse(std::span<const std::uint8_t> dump);
