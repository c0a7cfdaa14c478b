#include "presentation/row_conversion.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// The page is compared in strips of this many rows, the text grid's: a row
// of text that changes colour is one strip.
constexpr int strip_rows = 8;

// Up to this many unchanged columns between two changed ones of a strip are
// converted and sent with them: one rectangle instead of two, for little
// more conversion. The words of a line of text join up this way, while the
// card's cells, the grid's lines and the cursor's sides, further apart, go
// on their own.
constexpr int largest_gap_joined = 16;

std::size_t saved_row_start(const LastFrame& last_frame, int row)
{
    return static_cast<std::size_t>(row) * last_frame.width;
}

// The columns of a row as bits, 64 to a word: bit x % 64 of word x / 64
// stands for column x.
using ColumnBits = std::uint64_t;
constexpr int columns_a_word = 64;

int words_for(int width)
{
    return (width + columns_a_word - 1) / columns_a_word;
}

// One bit for each byte of `word` that is not zero, the byte at the lowest
// address in bit 0.
std::uint64_t nonzero_bytes(std::uint64_t word)
{
    static_assert(std::endian::native == std::endian::little, "bytes are read in little-endian words");
    constexpr std::uint64_t low_bits = 0x7F7F7F7F7F7F7F7F;
    const std::uint64_t high_bits = (((word & low_bits) + low_bits) | word) & ~low_bits;
    // Gathers the eight high bits into the top byte.
    return (high_bits >> 7) * 0x0102040810204080 >> 56;
}

// Sets in `bits` the columns in which the two rows differ, eight at a time,
// passing over equal ones.
void note_changed_columns(const std::uint8_t* pixels, const std::uint8_t* saved, int width, ColumnBits* bits)
{
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        std::uint64_t pixels_word = 0;
        std::uint64_t saved_word = 0;
        std::memcpy(&pixels_word, pixels + x, 8);
        std::memcpy(&saved_word, saved + x, 8);
        if (pixels_word == saved_word) continue;
        bits[x / columns_a_word] |= nonzero_bytes(pixels_word ^ saved_word) << (x % columns_a_word);
    }
    for (; x < width; ++x) {
        if (pixels[x] != saved[x]) bits[x / columns_a_word] |= std::uint64_t{1} << (x % columns_a_word);
    }
}

// Whether any of columns left to right - 1 is set in `bits`.
bool any_column(const ColumnBits* bits, int left, int right)
{
    for (int x = left; x < right;) {
        const int word_end = std::min(right, (x / columns_a_word + 1) * columns_a_word);
        const int count = word_end - x;
        const std::uint64_t wanted = (count == columns_a_word ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1)
                                     << (x % columns_a_word);
        if ((bits[x / columns_a_word] & wanted) != 0) return true;
        x = word_end;
    }
    return false;
}

// The first column from `from` on whose bit is `set`, or `width`.
int next_column(const ColumnBits* bits, int width, int from, bool set)
{
    for (int x = from; x < width;) {
        std::uint64_t word = bits[x / columns_a_word];
        if (!set) word = ~word;
        word >>= x % columns_a_word;
        if (word != 0) return std::min(width, x + std::countr_zero(word));
        x = (x / columns_a_word + 1) * columns_a_word;
    }
    return width;
}

// What changed in one strip of rows: each row's changed columns, and the
// columns changed in any of them, in one buffer kept from strip to strip.
struct StripChanges {
    int width = 0;
    int words = 0;
    int top = 0;
    int rows = 0;
    std::vector<ColumnBits> bits;  // strip_rows rows, then the columns changed in any

    explicit StripChanges(int page_width)
        : width(page_width), words(words_for(page_width)), bits(static_cast<std::size_t>(words) * (strip_rows + 1))
    {
    }
    ColumnBits* bits_of_row(int i) { return bits.data() + static_cast<std::ptrdiff_t>(i) * words; }
    const ColumnBits* bits_of_row(int i) const { return bits.data() + static_cast<std::ptrdiff_t>(i) * words; }
    ColumnBits* any_row() { return bits_of_row(strip_rows); }
    const ColumnBits* any_row() const { return bits_of_row(strip_rows); }
};

// Compares the rows top to end - 1 into `strip`; false when none changed.
bool compare_strip(const FrameView& page, const LastFrame& last_frame, int top, int end, StripChanges& strip)
{
    std::fill(strip.bits.begin(), strip.bits.end(), ColumnBits{0});
    strip.top = top;
    strip.rows = end - top;
    bool any = false;
    for (int row = top; row < end; ++row) {
        if (!page.may_differ.has(row)) continue;
        const std::uint8_t* pixels = page_row(page, row).data();
        const std::uint8_t* saved = last_frame.pixels.data() + saved_row_start(last_frame, row);
        if (std::memcmp(pixels, saved, page.width) == 0) continue;
        ColumnBits* bits = strip.bits_of_row(row - top);
        note_changed_columns(pixels, saved, page.width, bits);
        ColumnBits* any_row = strip.any_row();
        for (int w = 0; w < strip.words; ++w) any_row[w] |= bits[w];
        any = true;
    }
    return any;
}

// Columns left to right - 1 of the strip as an area, from the first row to
// the last in which one of them changed.
PixelArea strip_area(const StripChanges& strip, int left, int right)
{
    int first = 0;
    while (!any_column(strip.bits_of_row(first), left, right)) ++first;
    int last = strip.rows - 1;
    while (!any_column(strip.bits_of_row(last), left, right)) --last;
    return {left, strip.top + first, right - left, last - first + 1};
}

// Hands each of the strip's changed columns as areas to `take`: runs of
// columns joined across small gaps.
template <typename Take>
void for_each_strip_area(const StripChanges& strip, Take take)
{
    const ColumnBits* changed = strip.any_row();
    int left = next_column(changed, strip.width, 0, true);
    while (left < strip.width) {
        int right = next_column(changed, strip.width, left, false);
        int next = next_column(changed, strip.width, right, true);
        while (next < strip.width && next - right <= largest_gap_joined) {
            right = next_column(changed, strip.width, next, false);
            next = next_column(changed, strip.width, right, true);
        }
        take(strip_area(strip, left, right));
        left = next;
    }
}

// Adds a strip's area to `areas`, whose first `strips_above` came from the
// strips above it. One of those with the same columns that reaches down to
// the area's top is lengthened instead: only an area that reached the bottom
// of the strip before can, and the strip's own areas have other columns.
void add_strip_area(std::vector<PixelArea>& areas, std::ptrdiff_t strips_above, const PixelArea& area)
{
    const auto above_end = areas.begin() + strips_above;
    const auto above = std::find_if(areas.begin(), above_end, [&](const PixelArea& earlier) {
        return earlier.left == area.left && earlier.width == area.width && earlier.bottom() == area.top;
    });
    if (above != above_end) {
        above->height += area.height;
    } else {
        areas.push_back(area);
    }
}

std::uint32_t place_channel(std::uint32_t value8, std::uint32_t mask)
{
    if (mask == 0) return 0;
    const int low = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const std::uint32_t scaled = bits >= 8 ? value8 << (bits - 8) : value8 >> (8 - bits);
    return (scaled << low) & mask;
}

// Pixels colour_of(0) to colour_of(blocks - 1), each written `Scale` times
// side by side from target[0] on.
template <int Scale, typename ColourOf>
void widen_blocks(ColourOf colour_of, std::uint32_t* target, int blocks)
{
    for (int i = 0; i < blocks; ++i) {
        const std::uint32_t colour = colour_of(i);
        for (int k = 0; k < Scale; ++k) target[i * Scale + k] = colour;
    }
}

template <typename ColourOf>
void widen_blocks(ColourOf colour_of, std::uint32_t* target, int blocks, int scale)
{
    switch (scale) {
    case 1: widen_blocks<1>(colour_of, target, blocks); return;
    case 2: widen_blocks<2>(colour_of, target, blocks); return;
    case 3: widen_blocks<3>(colour_of, target, blocks); return;
    case 4: widen_blocks<4>(colour_of, target, blocks); return;
    default:
        for (int i = 0; i < blocks; ++i) {
            std::fill_n(target + static_cast<std::ptrdiff_t>(i) * scale, scale, colour_of(i));
        }
    }
}

// Surface pixels first_x to end_x - 1 of one row of last_frame, shown
// `scale` times wider, through `colours`. The ends may cut a block short
// where the surface crops the picture.
void convert_row(const std::uint8_t* source, std::uint32_t* target, int first_x, int end_x, int scale,
                 const SurfaceColours& colours)
{
    int x = first_x;
    for (; x < end_x && x % scale != 0; ++x) target[x] = colours[source[x / scale]];
    const int blocks = (end_x - x) / scale;
    const std::uint8_t* first = source + x / scale;
    widen_blocks([&](int i) { return colours[first[i]]; }, target + x, blocks, scale);
    for (x += blocks * scale; x < end_x; ++x) target[x] = colours[source[x / scale]];
}

}  // namespace

std::span<const std::uint8_t> page_row(const FrameView& page, int row)
{
    return page.pixels.subspan(static_cast<std::size_t>(row) * page.width, page.width);
}

std::vector<PixelArea> changed_areas(const FrameView& page, const LastFrame& last_frame)
{
    std::vector<PixelArea> areas;
    areas.reserve(32);  // a frame of the card has a dozen or so
    StripChanges strip(page.width);
    for (int top = 0; top < page.height; top += strip_rows) {
        const int end = std::min<int>(page.height, top + strip_rows);
        if (!compare_strip(page, last_frame, top, end, strip)) continue;
        const auto strips_above = static_cast<std::ptrdiff_t>(areas.size());
        for_each_strip_area(strip, [&](const PixelArea& area) { add_strip_area(areas, strips_above, area); });
    }
    return areas;
}

SurfaceColours surface_colours(const Palette& palette, const SurfaceFormat& surface, bool rearrange_channels)
{
    SurfaceColours colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::uint32_t entry = palette[i];
        if (!rearrange_channels) {
            colours[i] = entry & 0x00FFFFFF;
            continue;
        }
        colours[i] = place_channel(entry >> 16 & 0xFF, surface.red_mask) |
                     place_channel(entry >> 8 & 0xFF, surface.green_mask) |
                     place_channel(entry & 0xFF, surface.blue_mask);
    }
    return colours;
}

void clear_surface(const SurfaceFormat& surface, std::uint8_t* pixels)
{
    for (int y = 0; y < surface.height; ++y) {
        std::memset(pixels + static_cast<std::ptrdiff_t>(y) * surface.pitch, 0,
                    static_cast<std::size_t>(surface.width) * 4);
    }
}

Placing placing_in_surface(const SurfaceFormat& surface, const LastFrame& last_frame, int scale)
{
    Placing p;
    p.scale = scale;
    const int shown_width = last_frame.width * scale;
    const int shown_height = last_frame.height * scale;
    p.offset_x = (surface.width - shown_width) / 2;
    p.offset_y = (surface.height - shown_height) / 2;
    p.first_x = std::max(0, -p.offset_x);
    p.end_x = std::min(shown_width, surface.width - p.offset_x);
    p.first_y = std::max(0, -p.offset_y);
    p.end_y = std::min(shown_height, surface.height - p.offset_y);
    return p;
}

PixelArea convert_area(const SurfaceFormat& surface, std::uint8_t* pixels, const Placing& p,
                       const SurfaceColours& colours, const LastFrame& last_frame, const PixelArea& area)
{
    const int first_y = std::max(p.first_y, area.top * p.scale);
    const int end_y = std::min(p.end_y, area.bottom() * p.scale);
    const int first_x = std::max(p.first_x, area.left * p.scale);
    const int end_x = std::min(p.end_x, area.right() * p.scale);
    if (first_y >= end_y || first_x >= end_x) return {};
    const auto row_bytes = static_cast<std::size_t>(end_x - first_x) * 4;
    const auto surface_row = [&](int y) {
        const std::ptrdiff_t start = static_cast<std::ptrdiff_t>(y + p.offset_y) * surface.pitch;
        return reinterpret_cast<std::uint32_t*>(pixels + start) + p.offset_x;
    };
    for (int y = first_y; y < end_y;) {
        const int page_y = y / p.scale;
        const int block_end = std::min(end_y, (page_y + 1) * p.scale);
        const std::uint8_t* source = last_frame.pixels.data() + saved_row_start(last_frame, page_y);
        std::uint32_t* converted = surface_row(y);
        convert_row(source, converted, first_x, end_x, p.scale, colours);
        for (++y; y < block_end; ++y) std::memcpy(surface_row(y) + first_x, converted + first_x, row_bytes);
    }
    return {first_x + p.offset_x, first_y + p.offset_y, end_x - first_x, end_y - first_y};
}

void widen_area(const std::uint32_t* source, int source_width, const PixelArea& area, int scale,
                std::uint32_t* target)
{
    const auto target_width = static_cast<std::size_t>(area.width) * static_cast<std::size_t>(scale);
    for (int row = area.top; row < area.bottom(); ++row) {
        const std::uint32_t* pixels = source + static_cast<std::ptrdiff_t>(row) * source_width + area.left;
        std::uint32_t* widened = target;
        widen_blocks([pixels](int i) { return pixels[i]; }, widened, area.width, scale);
        target += target_width;
        for (int k = 1; k < scale; ++k, target += target_width) {
            std::memcpy(target, widened, target_width * sizeof(std::uint32_t));
        }
    }
}
