#include "cardtool/tool/png_writer.h"

#include <png.h>

namespace {

EncodedPng failed(png_image& image)
{
    const std::string why = image.message;
    png_image_free(&image);
    return {{}, why.empty() ? "libpng could not encode it" : why};
}

}  // namespace

EncodedPng encode_png(int width, int height, const std::vector<std::uint8_t>& rgb)
{
    const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (width <= 0 || height <= 0 || rgb.size() != pixels * 3) {
        return {{}, "the picture's size does not match its pixels"};
    }
    // libpng's simplified interface reports errors in the image record
    // instead of jumping out of the call, which suits C++. A first call
    // without memory measures the file; the second writes it.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    if (png_image_write_get_memory_size(image, size, 0, rgb.data(), 0, nullptr) == 0) return failed(image);
    EncodedPng encoded;
    encoded.bytes.resize(size);
    if (png_image_write_to_memory(&image, encoded.bytes.data(), &size, 0, rgb.data(), 0, nullptr) == 0) {
        return failed(image);
    }
    encoded.bytes.resize(size);
    return encoded;
}
