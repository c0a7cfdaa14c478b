// Writes the program's window icon as a PNG file for desktop menus:
//   window_icon_png OUTPUT SIZE
// The icon's colour numbers are looked up in the default palette, its mask
// becomes the alpha channel, and the 32 by 32 picture is scaled to SIZE by
// SIZE pixels by nearest neighbour: pixel x of the output shows pixel
// x * 32 / SIZE of the picture (rounded down). Pixel art stays crisp that
// way, at 48 (one and a half) as well as at 16 (every other pixel).
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "packaging/png_file.h"
#include "presentation/window_icon.h"
#include "screen/palette.h"

namespace {

bool opaque(const WindowIcon& icon, int x, int y)
{
    const int bit = y * window_icon_size + x;
    return (icon.mask[static_cast<std::size_t>(bit / 8)] & (0x80 >> (bit % 8))) != 0;
}

Rgba colour_of(const WindowIcon& icon, int x, int y)
{
    if (!opaque(icon, x, y)) return {0, 0, 0, 0};
    const std::uint32_t argb = default_palette[icon.pixels[static_cast<std::size_t>(y * window_icon_size + x)]];
    return {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
            static_cast<std::uint8_t>(argb), 255};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: window_icon_png OUTPUT SIZE\n";
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 1 || size > 1024) {
        std::cerr << "window_icon_png: SIZE must be 1 to 1024\n";
        return 2;
    }
    const WindowIcon icon = make_window_icon();
    const auto source = [size](int at) { return at * window_icon_size / size; };
    std::vector<Rgba> pixels;
    pixels.reserve(static_cast<std::size_t>(size * size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) pixels.push_back(colour_of(icon, source(x), source(y)));
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << png_file(static_cast<std::uint32_t>(size), static_cast<std::uint32_t>(size), pixels);
    if (!out.flush()) {
        std::cerr << "window_icon_png: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
