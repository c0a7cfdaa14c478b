#pragma once
// PNG files through libpng.

#include <cstdint>
#include <string>
#include <vector>

// Writes an 8-bit RGB picture, `rgb` holding three bytes a pixel row by row,
// compressed. Returns "" when the file is written, else why it is not.
std::string write_png(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);
