#pragma once
// PNG pictures through libpng.

#include <cstdint>
#include <string>
#include <vector>

struct EncodedPng {
    std::vector<std::uint8_t> bytes;  // the whole PNG file
    std::string failure;              // "" when encoded, else why not
};

// Compresses an 8-bit RGB picture, `rgb` holding three bytes a pixel row by
// row, into the bytes of a PNG file, so that one encoding serves a file and
// standard output alike.
EncodedPng encode_png(int width, int height, const std::vector<std::uint8_t>& rgb);
