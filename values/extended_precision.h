#pragma once
// The application's numbers are worked out with a 64-bit significand: long
// double in the x87 80-bit format. The format is not enough, since the x87
// unit rounds every result to the precision its control word selects, and
// that setting belongs to each thread: Linux starts threads at 64 bits,
// 64-bit Windows by its calling convention at 53, a double's (Wine at 64).
// A thread that computes the application's numbers sets it first.

#include <cstdint>

// The control word's precision bits (8 and 9) for each significand.
enum class X87Precision : std::uint16_t { double_significand = 0x0200, extended_significand = 0x0300 };

// Sets the calling thread's x87 unit to round to `precision`.
void x87_use_precision(X87Precision precision);

inline void use_extended_precision()
{
    x87_use_precision(X87Precision::extended_significand);
}
