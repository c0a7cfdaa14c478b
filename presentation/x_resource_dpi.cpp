/*
 * Searches resource text line by line for a usable Xft.dpi setting. A matching line loses its name
 * and colon, then the blanks around its value, before the digits are read. All steps narrow views
 * into the caller's text, so nothing is copied.
 */
#include "presentation/x_resource_dpi.h"

namespace {

constexpr std::string_view dpi_resource = "Xft.dpi";
// Far beyond any screen, and well inside an int.
constexpr int highest_dpi = 100000;

std::string_view without_blanks_before(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

std::string_view without_blanks_after(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// A decimal number with an optional fraction ("192", "144.5"), its whole part.
std::optional<int> whole_part_of(std::string_view value)
{
    int whole = 0;
    std::size_t at = 0;
    for (; at < value.size() && is_digit(value[at]); ++at) {
        whole = whole * 10 + (value[at] - '0');
        // Testing after each digit keeps whole at or below 100000 * 10 + 9, so a long number
        // cannot overflow.
        if (whole > highest_dpi) return std::nullopt;
    }
    if (at == 0) return std::nullopt;
    if (at < value.size() && value[at] == '.') {
        for (++at; at < value.size() && is_digit(value[at]); ++at) {
        }
    }
    // "144.5" gives 144, while "96dpi" and "0.9" give nothing.
    if (at != value.size() || whole == 0) return std::nullopt;
    return whole;
}

// The dpi a line of the resources sets, if it is Xft.dpi's line.
std::optional<int> dpi_of_line(std::string_view line)
{
    line = without_blanks_before(line);
    if (!line.starts_with(dpi_resource)) return std::nullopt;
    line = without_blanks_before(line.substr(dpi_resource.size()));
    // The colon test rejects longer names that merely begin with Xft.dpi.
    if (!line.starts_with(':')) return std::nullopt;
    return whole_part_of(without_blanks_after(without_blanks_before(line.substr(1))));
}

}  // namespace

std::optional<int> xft_dpi_of_resources(std::string_view resources)
{
    std::optional<int> dpi;
    while (!resources.empty()) {
        const std::size_t end = resources.find('\n');
        const std::string_view line = resources.substr(0, end);
        // A later line without a usable value leaves the earlier one standing.
        if (const std::optional<int> set = dpi_of_line(line)) dpi = set;
        // Without this exit, npos + 1 would wrap to zero and the last line would be read forever.
        if (end == std::string_view::npos) break;
        resources.remove_prefix(end + 1);
    }
    return dpi;
}
