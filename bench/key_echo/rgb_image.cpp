/*
 * Writes a text header, then three bytes per pixel with red first, so 0x102030 goes out as 10 20
 * 30; a failed open surfaces at the final stream test.
 */
#include "rgb_image.h"

#include <fstream>
#include <stdexcept>

void rgb_image_write_ppm(const RgbImage& image, const std::string& path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "P6\n" << image.width << ' ' << image.height << "\n255\n";
    for (const std::uint32_t rgb : image.pixels) {
        const char channels[3] = {static_cast<char>(rgb >> 16), static_cast<char>(rgb >> 8), static_cast<char>(rgb)};
        out.write(channels, sizeof channels);
    }
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}
