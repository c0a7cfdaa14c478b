/*
 * Treats a screenshot as a grid of square blocks, one for each page pixel, and walks it row by
 * row. One function compares every pixel of a block with its first; the other takes that first
 * pixel as the page's without looking at the rest.
 */
#include "scaled_page.h"

std::optional<std::string> first_mixed_block(const Image& image, int left, int top, int scale)
{
    for (int py = 0; py < scaled_page_height; ++py) {
        for (int px = 0; px < scaled_page_width; ++px) {
            // At scale 2 from (0, 0), page pixel (3, 1) covers screen x 6 to 7 and y 2 to 3.
            const std::uint32_t colour = image.at(left + px * scale, top + py * scale);
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    if (image.at(left + px * scale + dx, top + py * scale + dy) == colour) continue;
                    return "page pixel (" + std::to_string(px) + ", " + std::to_string(py) + ") is not one colour";
                }
            }
        }
    }
    return std::nullopt;
}

Image page_of_blocks(const Image& image, int left, int top, int scale)
{
    Image page{scaled_page_width, scaled_page_height, {}};
    page.pixels.reserve(static_cast<std::size_t>(scaled_page_width) * scaled_page_height);
    for (int py = 0; py < scaled_page_height; ++py) {
        for (int px = 0; px < scaled_page_width; ++px) {
            page.pixels.push_back(image.at(left + px * scale, top + py * scale));
        }
    }
    return page;
}
