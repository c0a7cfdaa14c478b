#pragma once
// The pixels of the card tool's PNG files, read back for the tests with
// nothing but zlib, so that both systems' writers are read by one decoder
// that shares no code with either: every chunk's CRC checked, the IDAT
// chunks joined and inflated, each row's filter undone (all five types).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;         // three bytes a pixel, row by row
    std::vector<std::string> chunk_types;  // in file order, "IHDR" first
    std::string error;                     // "" when the file was read whole
};

// Reads 8-bit RGB without interlace, as the tool writes it; any other kind
// of PNG is an error.
RgbPicture decode_png(std::string_view file);

RgbPicture read_png_file(const std::filesystem::path& path);
