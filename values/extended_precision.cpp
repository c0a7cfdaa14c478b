#include "values/extended_precision.h"

void x87_use_precision(X87Precision precision)
{
    // The processor's own instructions, the same under every system, where
    // the C libraries' wrappers differ (and Windows' _controlfp leaves the
    // precision alone on x86-64).
    constexpr std::uint16_t precision_bits = 0x0300;
    std::uint16_t control = 0;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    control = static_cast<std::uint16_t>((control & ~precision_bits) | static_cast<std::uint16_t>(precision));
    __asm__ volatile("fldcw %0" : : "m"(control));
}
