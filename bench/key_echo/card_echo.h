#pragma once
// Key-to-echo latency on the card: the time from a Right or Left arrow to
// the frame in which the cursor frame leaves the cell it rests on.
//
// The card redraws every frame (the frame pulses, the stripes shimmer), so a
// change of the window tells nothing by itself. A resting frame's outer box
// runs from x 2 + 128·column to x 124 + 128·column and from y 34 + 40·row to
// y 53 + 40·row; the first step of a move shifts it 8 pixels and blacks out
// the edge it leaves behind: the left edge for Right, the right edge for
// Left. Only the edge's pixels above and below the cell's text row are
// read, since a long objective text may run across the edge.

#include <vector>

#include "echo_timing.h"

// From the centre cell, where play begins: Right and Left in turn, `keys` of
// them (even, so the cursor comes back), each sent 100 to 200 ms after the
// frame has come to rest. One latency a key, in the order sent. Throws
// std::runtime_error when the frame is not seen resting or does not move.
std::vector<EchoClock::duration> time_card_echoes(WatchedWindow& window, int keys, KeyPauses& pauses,
                                                  const EchoSeen& seen);
