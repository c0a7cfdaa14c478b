/*
 * Turns sizes into whole scale factors and centred placements with stateless integer arithmetic.
 * Windowed and full-screen sizing share one fit test, whose 0 means no fit. Callers raise that 0
 * to 1 or leave the surface out.
 */
#include "presentation/display_scale.h"

#include <algorithm>

int scale_of_dpi(int dpi)
{
    return std::max(1, (dpi + standard_dpi / 2) / standard_dpi);
}

int largest_whole_scale(DisplayMode picture, DisplayMode area)
{
    // Guards the divisions below, and also catches the negative room fitted_scale passes when the
    // frame outgrows the work area.
    if (picture.width <= 0 || picture.height <= 0 || area.width <= 0 || area.height <= 0) return 0;
    return std::min(area.width / picture.width, area.height / picture.height);
}

int windowed_scale(int dpi, DisplayMode page, DisplayMode frame, DisplayMode work_area)
{
    return fitted_scale(scale_of_dpi(dpi), page, frame, work_area);
}

int fitted_scale(int wanted, DisplayMode page, DisplayMode frame, DisplayMode work_area)
{
    const DisplayMode room{work_area.width - frame.width, work_area.height - frame.height};
    return std::max(1, std::min(wanted, largest_whole_scale(page, room)));
}

DisplayMode four_three_area(DisplayMode screen)
{
    // Counting whole 4 by 3 units keeps the ratio exact: 1366x768 gives min(341, 256) = 256, so
    // 1024x768.
    const int unit = std::max(0, std::min(screen.width / 4, screen.height / 3));
    return {unit * 4, unit * 3};
}

std::vector<DisplayMode> full_screen_surfaces(DisplayMode screen, DisplayMode page)
{
    const int whole = largest_whole_scale(page, screen);
    if (whole == 0) return {};
    std::vector<DisplayMode> surfaces{page};
    const DisplayMode area = four_three_area(screen);
    const int four_three = largest_whole_scale(page, area);
    // A 320x200 page fits 1920x1200 6 times but its 1600x1200 area only 5 times, so unit is 400 /
    // 5 = 80 and the surface 320x240.
    if (four_three > 0 && four_three < whole) {
        // Divided in steps of 4 by 3, so that the surface stays exactly 4:3:
        // the presenter tells the 4:3 layout by that.
        const int unit = area.width / 4 / four_three;
        surfaces.push_back({unit * 4, unit * 3});
    }
    return surfaces;
}

ScaledPlacement whole_scale_placement(DisplayMode picture, DisplayMode area)
{
    ScaledPlacement placed;
    placed.scale = std::max(1, largest_whole_scale(picture, area));
    placed.width = picture.width * placed.scale;
    placed.height = picture.height * placed.scale;
    placed.left = (area.width - placed.width) / 2;
    placed.top = (area.height - placed.height) / 2;
    return placed;
}
