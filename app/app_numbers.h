#pragma once
// How the application's floating-point expressions reach the operations it
// calls: they are evaluated in extended precision (long double), colour
// numbers are rounded to the nearest integer with ties to even, and values
// stored into 16-bit fields go through store_int16.

#include <cstdint>

#include "platform/runtime.h"
#include "values/numbers.h"

// Widens a stored double so that the expression around it runs at the
// working precision.
inline long double wide(double value) { return value; }

// A colour number from an extended-precision expression.
inline std::uint32_t colour_of(long double value)
{
    return static_cast<std::uint32_t>(round_to_integer64(value));
}

// The page every drawing statement of the application goes to.
inline Screen& page_of(Runtime& runtime) { return *runtime.page; }
