#include "screen/palette.h"

#include <cstddef>

namespace {

struct Dac {
    int red, green, blue;  // 6-bit DAC values, 0 to 63
};

// The sixteen CGA colours of entries 0 to 15.
constexpr std::array<Dac, 16> cga_colours{{
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},   // black, blue, green, cyan
    {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},  // red, magenta, brown, light grey
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},  // dark grey, bright blue, green, cyan
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},  // bright red, magenta, yellow, white
}};

// The grey ramp of entries 16 to 31.
constexpr std::array<int, 16> grey_levels{0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// Entries 32 to 247: nine rings of 24 hues, each ring given by five levels.
// Ring k starts at entry 32 + 24 * k.
constexpr std::array<std::array<int, 5>, 9> ring_levels{{
    {0, 16, 31, 47, 63},   // 32: full intensity
    {31, 39, 47, 55, 63},  // 56: full intensity, pale
    {45, 49, 54, 58, 63},  // 80: full intensity, paler
    {0, 7, 14, 21, 28},    // 104: dark
    {14, 17, 21, 24, 28},  // 128: dark, pale
    {20, 22, 24, 26, 28},  // 152: dark, paler
    {0, 4, 8, 12, 16},     // 176: darkest
    {8, 10, 12, 14, 16},   // 200: darkest, pale
    {11, 12, 13, 15, 16},  // 224: darkest, paler
}};

// The walk around a ring: which level each channel takes, as indices into
// the ring's five levels, from blue through red, yellow, green and cyan.
constexpr std::array<std::array<int, 3>, 24> ring_walk{{
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
}};

constexpr std::uint32_t widen(int dac)
{
    // Nearest integer to dac * 255 / 63; no value falls on a half.
    return static_cast<std::uint32_t>((dac * 255 * 2 + 63) / (63 * 2));
}

constexpr std::uint32_t entry(Dac c)
{
    return 0xFF000000u | widen(c.red) << 16 | widen(c.green) << 8 | widen(c.blue);
}

constexpr Palette build_default_palette()
{
    Palette palette{};
    for (std::size_t i = 0; i < cga_colours.size(); ++i) palette[i] = entry(cga_colours[i]);
    for (std::size_t i = 0; i < grey_levels.size(); ++i) {
        const int g = grey_levels[i];
        palette[16 + i] = entry({g, g, g});
    }
    for (std::size_t ring = 0; ring < ring_levels.size(); ++ring) {
        for (std::size_t step = 0; step < ring_walk.size(); ++step) {
            const auto& level = ring_levels[ring];
            const auto& walk = ring_walk[step];
            palette[32 + 24 * ring + step] = entry({level[walk[0]], level[walk[1]], level[walk[2]]});
        }
    }
    for (std::size_t i = 248; i < 256; ++i) palette[i] = entry({0, 0, 0});
    return palette;
}

}  // namespace

const Palette default_palette = build_default_palette();
