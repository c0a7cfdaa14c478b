#pragma once
// Which rings of the bell sound. A bell rung while the one before is still
// ringing (the last ring, sounded or not, came less than `bell_ringing_ms`
// ago) neither sounds again nor pauses: a text holding bell bytes that is
// printed on every frame then costs one tone and one pause, not a pause per
// frame that would stall the card.

#include <cstdint>
#include <optional>

// Longer than the bell's own pause (250 ms) plus a frame, so that a text
// printed again right after the pause still finds the bell ringing.
inline constexpr std::uint32_t bell_ringing_ms = 500;

struct BellGate {
    std::optional<std::uint32_t> last_ring_ms;  // tick of the last ring, sounded or not
};

// True when a ring at tick `now_ms` sounds (tone and pause); false when the
// bell is still ringing. Either way the ring counts as the last one.
bool bell_gate_admit(BellGate& gate, std::uint32_t now_ms);
