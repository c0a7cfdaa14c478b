#include <algorithm>
#include <cstring>
#include <vector>

#include "screen/drawing.h"
#include "screen/page_errors.h"
#include "screen/plot.h"

namespace {

enum Direction : std::uint8_t { go_left = 1, go_right = 2, go_up = 4, go_down = 8 };

struct FillPoint {
    std::uint16_t x;
    std::uint16_t y;
    std::uint8_t directions;  // which neighbours to look at: all but the way back
};

// Shared by every fill and kept for the life of the process, so that only the
// first fill allocates. A pixel joins a generation at most once (it is marked
// visited first), so a generation never holds more points than the page has
// pixels. The visited map is all zero between fills.
struct FillWork {
    std::vector<FillPoint> current;
    std::vector<FillPoint> next;
    std::vector<std::uint8_t> visited;
};

// Room for pages up to 640 x 480 from the start; a larger page grows it once.
constexpr std::size_t least_fill_pixels = 640 * 480;

FillWork& fill_work(std::size_t page_pixels)
{
    static FillWork work;
    const std::size_t needed = std::max(page_pixels, least_fill_pixels);
    if (work.visited.size() < needed) {
        work.visited.assign(needed, 0);
        work.current.reserve(needed);
        work.next.reserve(needed);
    }
    return work;
}

struct Fill {
    Screen& screen;
    FillWork& work;
    std::uint8_t fill;
    std::uint8_t border;

    // Marks the neighbour visited and, unless it is border, fills it and
    // queues it for the next generation.
    void reach(std::int64_t x, std::int64_t y, std::uint8_t directions)
    {
        if (!in_view(screen, x, y)) return;
        const std::size_t index = static_cast<std::size_t>(y) * screen.width + static_cast<std::size_t>(x);
        if (work.visited[index]) return;
        work.visited[index] = 1;
        if (screen.pixels[index] == border) return;
        screen.pixels[index] = fill;
        work.next.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), directions});
    }

    void spread(const FillPoint& p)
    {
        if (p.directions & go_left) reach(p.x - 1, p.y, go_left | go_up | go_down);
        if (p.directions & go_right) reach(p.x + 1, p.y, go_right | go_up | go_down);
        if (p.directions & go_up) reach(p.x, p.y - 1, go_left | go_right | go_up);
        if (p.directions & go_down) reach(p.x, p.y + 1, go_left | go_right | go_down);
    }

    void run(std::int32_t x, std::int32_t y)
    {
        const std::size_t start = static_cast<std::size_t>(y) * screen.width + static_cast<std::size_t>(x);
        screen.pixels[start] = fill;
        work.visited[start] = 1;
        work.current.clear();
        work.current.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                                go_left | go_right | go_up | go_down});
        while (!work.current.empty()) {
            work.next.clear();
            for (const FillPoint& p : work.current) spread(p);
            std::swap(work.current, work.next);
        }
        std::memset(work.visited.data(), 0, screen.pixels.size());
    }
};

}  // namespace

void screen_paint_relative(Screen& screen, float dx, float dy, std::optional<std::uint32_t> colour,
                           std::optional<std::uint32_t> border)
{
    if (screen_refuses_drawing(screen)) return;
    const std::uint8_t fill = drawing_colour(screen, colour);
    const std::uint8_t edge = border ? static_cast<std::uint8_t>(*border & 0xFF) : fill;
    screen.graphics_x += dx;
    screen.graphics_y += dy;
    const std::int32_t x = pixel_of(screen.graphics_x);
    const std::int32_t y = pixel_of(screen.graphics_y);
    if (!in_view(screen, x, y) || screen.at(x, y) == edge) return;
    Fill{screen, fill_work(screen.pixels.size()), fill, edge}.run(x, y);
}
