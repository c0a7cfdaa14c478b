#pragma once
// PNG pictures: 8-bit RGB, written whole into memory. Each system has its own
// writer, chosen by the build: png_writer_libpng.cpp where libpng is at hand,
// png_writer_zlib.cpp (the chunks written here, zlib compressing the pixels)
// on Windows, which has no libpng. Their files may differ byte for byte; the
// pixels they hold are the same.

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
