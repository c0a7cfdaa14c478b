#pragma once
// A rectangle of a window's pixels as RGB values (0xRRGGBB), row by row from
// the top, and a way to keep one as a picture for a person to look at.

#include <cstdint>
#include <string>
#include <vector>

struct WindowArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Writes the image as a binary PPM (P6), which ImageMagick and most viewers
// read; throws std::runtime_error when the file cannot be written.
void rgb_image_write_ppm(const RgbImage& image, const std::string& path);
