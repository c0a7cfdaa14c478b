#include "scaled_window.h"

#include "scaled_page.h"

std::string size_of(const Image& image)
{
    return std::to_string(image.width) + "x" + std::to_string(image.height);
}

std::string scaled_size(int scale)
{
    return std::to_string(scaled_page_width * scale) + "x" + std::to_string(scaled_page_height * scale);
}

std::optional<Image> wait_for_scaled_page(const RunningProgram& program, int scale,
                                          const std::function<bool(const Image& page)>& shows)
{
    std::optional<Image> page;
    const auto screen = wait_for_screen(program, [&](const Image& shot) {
        if (size_of(shot) != scaled_size(scale)) return false;
        page = page_of_blocks(shot, 0, 0, scale);
        return shows(*page);
    });
    return screen ? page : std::nullopt;
}
