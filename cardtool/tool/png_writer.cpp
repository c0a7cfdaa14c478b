#include "cardtool/tool/png_writer.h"

#include <png.h>

std::string write_png(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb)
{
    const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (width <= 0 || height <= 0 || rgb.size() != pixels * 3) return "the picture's size does not match its pixels";
    // libpng's simplified interface reports errors in the image record
    // instead of jumping out of the call, which suits C++.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0) return "";
    const std::string why = image.message;
    png_image_free(&image);
    return why.empty() ? "libpng could not write it" : why;
}
