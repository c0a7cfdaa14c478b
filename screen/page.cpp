#include "screen/palette.h"
#include "screen/screen.h"

Screen make_page(std::uint16_t width, std::uint16_t height, std::uint16_t mode, ErrorState* errors)
{
    Screen page;
    page.mode = mode;
    if (mode == mode_text) {
        // The start-up page: 80 by 25 cells, each a blank in grey on black,
        // shown as a black area of 640 by 400 pixels.
        width = 640;
        height = 400;
        page.foreground = 7;
    }
    page.width = width;
    page.height = height;
    page.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    page.palette = default_palette;
    page.print_bottom = static_cast<std::int16_t>(page.text_rows() - 1);
    page.view = {0, 0, width - 1, height - 1};
    page.graphics_x = static_cast<float>(width) / 2;
    page.graphics_y = static_cast<float>(height) / 2;
    page.errors = errors;
    return page;
}
