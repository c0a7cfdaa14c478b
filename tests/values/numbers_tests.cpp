// Numbers and texts: the leading blank of text_of_number, one-byte texts and
// error 5, byte-wise joins and comparisons, rounding with ties to even, and
// the 64-bit significand the rounding works with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>

#include "errors/error_state.h"
#include "values/extended_precision.h"
#include "values/numbers.h"

namespace {

using namespace std::string_literals;

TEST(TextOfNumber, BlankForZeroAndPositiveMinusForNegative)
{
    struct Case {
        std::int16_t value;
        const char* text;
    };
    // The blank stands where a minus would, and 0 gets it too. -32768 is listed because its
    // magnitude does not fit in 16 bits, so negating it within that width would go wrong.
    for (const Case& c : {Case{0, " 0"}, Case{42, " 42"}, Case{-7, "-7"}, Case{32767, " 32767"},
                          Case{-32768, "-32768"}, Case{-1, "-1"}, Case{1000, " 1000"}}) {
        EXPECT_EQ(text_of_number(c.value), c.text) << c.value;
    }
}

TEST(TextOfNumber, SeedLineHasTwoBlanksBeforeANonNegativeSeed)
{
    EXPECT_EQ(text_concat("Seed is ", text_of_number(42)), "Seed is  42");
    EXPECT_EQ(text_concat("Seed is ", text_of_number(-5)), "Seed is -5");
}

TEST(CharText, GivesOneByteForEveryCode)
{
    ErrorState errors;
    for (std::int32_t code = 0; code <= 255; ++code) {
        const Text text = char_text(errors, code);
        ASSERT_EQ(text.size(), 1u) << code;
        // Plain char may be signed, in which case code 200 would read back as -56; the cast
        // compares the byte's value from 0 to 255.
        EXPECT_EQ(static_cast<unsigned char>(text[0]), code);
    }
    EXPECT_FALSE(error_pending(errors));
}

TEST(CharText, OutOfRangeRaisesIllegalFunctionCallAndGivesEmpty)
{
    for (std::int32_t code : {256, -1, 65, std::numeric_limits<std::int32_t>::min()}) {
        // A fresh state for each code: an error left from 256 would still be pending when 65 has
        // to show none.
        ErrorState errors;
        const Text text = char_text(errors, code);
        if (code == 65) {
            EXPECT_EQ(text, "A");
            EXPECT_FALSE(error_pending(errors));
        } else {
            EXPECT_EQ(text, "") << code;
            EXPECT_EQ(errors.error_number.load(), error_code::illegal_function_call) << code;
        }
    }
}

TEST(CharText, ComputesEvenWhileAnErrorIsPending)
{
    ErrorState errors;
    raise_error(errors, error_code::input_past_end);
    EXPECT_EQ(char_text(errors, 13), "\r");
    // 300 is out of range, but the error raised first stays in place, so the number checked below
    // is still the earlier one.
    EXPECT_EQ(char_text(errors, 300), "");
    EXPECT_EQ(errors.error_number.load(), error_code::input_past_end);
}

TEST(TextConcat, JoinsBytesIncludingNul)
{
    const Text first = "ab\0"s;
    const Text second = "\0cd"s;
    EXPECT_EQ(text_concat(first, second), "ab\0\0cd"s);
    EXPECT_EQ(text_concat(first, ""), first);
    EXPECT_EQ(text_concat("", second), second);
    EXPECT_EQ(first, "ab\0"s);  // operands unchanged
}

TEST(TextEqual, ComparesLengthAndEveryByte)
{
    ErrorState errors;
    const Text extended_h = text_concat(char_text(errors, 0), "H");
    struct Case {
        Text first;
        Text second;
        std::int16_t equal;
    };
    // Truth is -1 and falsehood 0. Trailing blanks, letter case and bytes after a NUL all count; a
    // comparison that stopped at the NUL would take the pair differing only in b and c for equal.
    for (const Case& c : {Case{"bingo", "BINGO", 0}, Case{"", "", -1}, Case{"a", "a ", 0}, Case{"a", "a", -1},
                          Case{extended_h, "\0H"s, -1}, Case{extended_h, "H", 0}, Case{"a\0b"s, "a\0c"s, 0},
                          Case{"a\0"s, "a", 0}, Case{"\xFF", "\xFF", -1}}) {
        EXPECT_EQ(text_equal(c.first, c.second), c.equal) << testing::PrintToString(c.first);
        EXPECT_EQ(text_not_equal(c.first, c.second), c.equal == -1 ? 0 : -1);
    }
    EXPECT_EQ(extended_h.size(), 2u);
}

constexpr std::int32_t min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t max32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t min64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t max64 = std::numeric_limits<std::int64_t>::max();
constexpr long double infinity = std::numeric_limits<long double>::infinity();
const long double nan = std::numeric_limits<long double>::quiet_NaN();

TEST(RoundToInteger, TiesGoToTheEvenNeighbour)
{
    struct Case {
        long double value;
        std::int32_t rounded;
    };
    // Only an exact half goes to the even side: 2.5 gives 2, but 2.5000001 gives 3. In double
    // 0.49999999999999999 would become 0.5, and adding a half and truncating would then give 1.
    for (const Case& c : {Case{0.5L, 0}, Case{1.5L, 2}, Case{2.5L, 2}, Case{-0.5L, 0}, Case{-1.5L, -2},
                          Case{-2.5L, -2}, Case{3.5L, 4}, Case{2.4999999L, 2}, Case{2.5000001L, 3},
                          Case{-2.5000001L, -3}, Case{0.0L, 0}, Case{-0.0L, 0}, Case{0.49999999999999999L, 0}}) {
        EXPECT_EQ(round_to_integer32(c.value), c.rounded) << static_cast<double>(c.value);
        EXPECT_EQ(round_to_integer64(c.value), c.rounded) << static_cast<double>(c.value);
    }
}

TEST(RoundToInteger, OutOfRangeGivesTheMostNegativeValue)
{
    struct Case {
        long double value;
        std::int32_t rounded;
    };
    // 2147483647.4 rounds down into range, while 2147483647.5 ties to the even 2147483648, which
    // no longer fits. min32 is also an ordinary result: -2147483647.5 and -2147483648.5 both tie
    // to -2147483648, so that value alone does not prove the input was out of range.
    for (const Case& c : {Case{2147483647.0L, max32}, Case{2147483647.4L, max32}, Case{2147483646.5L, 2147483646},
                          Case{2147483647.5L, min32}, Case{2147483648.0L, min32}, Case{-2147483648.0L, min32},
                          Case{-2147483648.5L, min32}, Case{-2147483647.5L, min32}, Case{-2147483649.0L, min32},
                          Case{-2147483646.5L, -2147483646}, Case{1e10L, min32}, Case{infinity, min32},
                          Case{-infinity, min32}, Case{nan, min32}}) {
        EXPECT_EQ(round_to_integer32(c.value), c.rounded) << static_cast<double>(c.value);
    }
}

TEST(RoundToInteger, SixtyFourBitsUseTheFullExtendedSignificand)
{
    // 2^53 + 0.5 and 2^53 + 1.5 are not doubles; rounding through double
    // would lose the half.
    const long double two_to_53 = 9007199254740992.0L;
    // This half lies between 9007199254740992 and 9007199254740993 and goes down to the even one;
    // the next lies between 9007199254740993 and 9007199254740994 and goes up.
    EXPECT_EQ(round_to_integer64(two_to_53 + 0.5L), 9007199254740992);
    EXPECT_EQ(round_to_integer64(two_to_53 + 1.5L), 9007199254740994);
    EXPECT_EQ(round_to_integer64(two_to_53 + 1.25L), 9007199254740993);
    const long double two_to_63 = 9223372036854775808.0L;
    // 2^63 - 1 takes 63 bits, so the extended format holds it exactly; a double would round it to
    // 2^63, which is out of range.
    EXPECT_EQ(round_to_integer64(two_to_63 - 1.0L), max64);
    EXPECT_EQ(round_to_integer64(two_to_63), min64);
    EXPECT_EQ(round_to_integer64(-two_to_63), min64);
    EXPECT_EQ(round_to_integer64(-two_to_63 + 1.0L), min64 + 1);
    EXPECT_EQ(round_to_integer64(1e30L), min64);
    EXPECT_EQ(round_to_integer64(nan), min64);
    EXPECT_EQ(round_to_integer64(-infinity), min64);
}

// One plus the last bit of a 64-bit significand, worked out at run time.
bool keeps_sixty_four_bits()
{
    // volatile keeps the compiler from folding the sum, so it is rounded as the calling thread's
    // control word says at that moment. At 53 bits the last place of 1 is worth 2^-52, and the sum
    // falls back to 1.
    volatile long double one = 1.0L;
    volatile long double last_bit = 0x1p-63L;
    return one + last_bit != 1.0L;
}

TEST(ExtendedPrecision, TheTestsRunWithTheFullSignificand)
{
    EXPECT_TRUE(keeps_sixty_four_bits());
}

TEST(ExtendedPrecision, AThreadStartedAtDoublePrecisionGetsTheFullSignificand)
{
    bool before = true;
    bool after = false;
    // The control word belongs to the thread, so lowering it in a separate one leaves the other
    // tests' precision alone. The join comes before the checks because the thread writes both
    // locals by reference.
    std::thread([&] {
        // Where 64-bit Windows starts a thread.
        x87_use_precision(X87Precision::double_significand);
        before = keeps_sixty_four_bits();
        use_extended_precision();
        after = keeps_sixty_four_bits();
    }).join();
    EXPECT_FALSE(before) << "the check cannot tell the precisions apart";
    EXPECT_TRUE(after);
}

TEST(StoreInt16, NarrowsToSingleRoundsAndKeepsTheLowSixteenBits)
{
    struct Case {
        const char* what;
        long double value;
        std::int16_t stored;
    };
    for (const Case& c : {
             // 40000 - 65536 is -25536, and -32769 + 65536 is 32767. 1E10 and NaN end as the most
             // negative 32-bit value, whose low sixteen bits are zero; those of 1E10 itself are
             // E400 hex. Without the narrowing, 3.4999999999 would give 3 and 16777217 would give
             // 1.
             Case{"5 / 2", 5.0L / 2.0L, 2},
             Case{"7 / 2", 7.0L / 2.0L, 4},
             Case{"40000", 40000.0L, -25536},
             Case{"1E10 (out of 32-bit range)", 1e10L, 0},
             Case{"65535", 65535.0L, -1},
             Case{"32768", 32768.0L, -32768},
             Case{"-32769", -32769.0L, 32767},
             Case{"-0.5", -0.5L, 0},
             // The narrowing to single precision decides these two.
             Case{"3.4999999999 becomes 3.5 in single precision", 3.4999999999L, 4},
             Case{"2^24 + 1 becomes 2^24", 16777217.0L, 0},
             Case{"NaN", nan, 0},
         }) {
        EXPECT_EQ(store_int16(c.value), c.stored) << c.what;
    }
}

TEST(StoreInt16, ARandomValueTimesACountGivesZeroToTheCount)
{
    // A product below 0.5 gives 0, one of n - 0.5 or more gives n, exactly
    // n - 0.5 goes to the even one of n - 1 and n.
    const long double n = 25.0L;
    EXPECT_EQ(store_int16(0.0199999L * n), 0);
    // 1 - 2^-24 is the largest single-precision number below 1, yet times 25 it still rounds to
    // 25, so the count itself can come out.
    EXPECT_EQ(store_int16((1.0L - 1.0L / 16777216.0L) * n), 25);
    EXPECT_EQ(store_int16(24.5L), 24);
    EXPECT_EQ(store_int16(23.5L), 24);
}

}  // namespace
