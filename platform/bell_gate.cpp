#include "platform/bell_gate.h"

bool bell_gate_admit(BellGate& gate, std::uint32_t now_ms)
{
    // Unsigned difference: right across the tick counter's wrap as well.
    const bool ringing = gate.last_ring_ms && now_ms - *gate.last_ring_ms < bell_ringing_ms;
    gate.last_ring_ms = now_ms;
    return !ringing;
}
