#include "values/numbers.h"

#include <cmath>
#include <limits>
#include <string>

#include "errors/error_state.h"

Text text_of_number(std::int16_t value)
{
    // Non-negative numbers keep a blank where the sign would be, so that
    // "Seed is " joined with a seed shows two blanks before it.
    Text digits = std::to_string(value);
    return value < 0 ? digits : " " + digits;
}

Text char_text(ErrorState& errors, std::int32_t code)
{
    if (code < 0 || code > 255) {
        raise_error(errors, error_code::illegal_function_call);
        return {};
    }
    return Text(1, static_cast<char>(static_cast<unsigned char>(code)));
}

Text text_concat(const Text& first, const Text& second)
{
    Text joined;
    joined.reserve(first.size() + second.size());
    joined += first;
    joined += second;
    return joined;
}

std::int16_t text_equal(const Text& first, const Text& second)
{
    // std::string compares by byte value and length; NUL has no meaning.
    return first == second ? -1 : 0;
}

std::int16_t text_not_equal(const Text& first, const Text& second)
{
    return first != second ? -1 : 0;
}

// The application's numbers are worked out with a 64-bit significand: long
// double in the x87 80-bit format, which GCC gives on x86-64 under Linux and
// under mingw-w64 for Windows alike.
static_assert(std::numeric_limits<long double>::digits == 64, "long double must have a 64-bit significand");

namespace {

// Nearest integer with ties to the even one, independent of the current
// rounding mode. Infinities and NaN come back unchanged.
long double round_half_even(long double value)
{
    const long double lower = std::floor(value);
    // Exact: both operands share the exponent range of a 64-bit significand.
    const long double fraction = value - lower;
    if (fraction > 0.5L) return lower + 1.0L;
    if (fraction < 0.5L) return lower;
    return std::fmod(lower, 2.0L) == 0.0L ? lower : lower + 1.0L;
}

// Out of range (NaN included) gives the most negative value, like the
// processor's "integer indefinite" result.
template <typename Integer>
Integer round_to(long double value)
{
    constexpr long double lowest = static_cast<long double>(std::numeric_limits<Integer>::min());
    // -lowest is 2^(bits-1), exactly representable; the highest value is just below it.
    const long double rounded = round_half_even(value);
    if (!(rounded >= lowest && rounded < -lowest)) return std::numeric_limits<Integer>::min();
    return static_cast<Integer>(rounded);
}

}  // namespace

std::int32_t round_to_integer32(long double value)
{
    return round_to<std::int32_t>(value);
}

std::int64_t round_to_integer64(long double value)
{
    return round_to<std::int64_t>(value);
}

std::int16_t store_int16(long double value)
{
    // The expressions feeding a 16-bit variable are single precision, so the
    // value is narrowed first; that rounding can decide the integer.
    const float single = static_cast<float>(value);
    const auto whole = static_cast<std::uint32_t>(round_to_integer32(single));
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(whole & 0xFFFF));
}
