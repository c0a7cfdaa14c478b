#pragma once
// A minimal PNG writer: 8-bit RGBA, no filtering, the image data in stored
// (uncompressed) deflate blocks. Enough for small icons, with nothing to link.

#include <cstdint>
#include <string>
#include <vector>

// One pixel: red, green, blue and alpha, 0 to 255 each.
struct Rgba {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t alpha;
};

// The bytes of a PNG file of `width` by `height` pixels, row by row from the top.
std::string png_file(std::uint32_t width, std::uint32_t height, const std::vector<Rgba>& pixels);
