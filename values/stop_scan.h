#pragma once
// Finding the first byte of a field's stop set (at most four values) in the
// read-ahead block. Fields are collected a stretch at a time instead of a
// byte at a time; with SSE2 the search looks at 16 bytes per step.

#include <array>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

struct StopBytes {
    // Four slots; a set of fewer values repeats one of them.
    std::array<std::uint8_t, 4> values;

    constexpr bool contains(int byte) const
    {
        return byte == values[0] || byte == values[1] || byte == values[2] || byte == values[3];
    }
};

inline const std::uint8_t* find_stop(const std::uint8_t* begin, const std::uint8_t* end, const StopBytes& stops)
{
    const std::uint8_t* at = begin;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(static_cast<char>(stops.values[0]));
    const __m128i second = _mm_set1_epi8(static_cast<char>(stops.values[1]));
    const __m128i third = _mm_set1_epi8(static_cast<char>(stops.values[2]));
    const __m128i fourth = _mm_set1_epi8(static_cast<char>(stops.values[3]));
    for (; end - at >= 16; at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, first), _mm_cmpeq_epi8(chunk, second)),
                                          _mm_or_si128(_mm_cmpeq_epi8(chunk, third), _mm_cmpeq_epi8(chunk, fourth)));
        const auto mask = static_cast<std::uint32_t>(_mm_movemask_epi8(hits));
        if (mask != 0) return at + std::countr_zero(mask);
    }
#endif
    while (at != end && !stops.contains(*at)) ++at;
    return at;
}
