// Which rings of the bell sound: a ring while the bell still rings is silent
// and costs no pause, however long such rings go on.

#include <gtest/gtest.h>

#include <vector>

#include "platform/bell_gate.h"

namespace {

std::vector<bool> admitted(const std::vector<std::uint32_t>& ring_times)
{
    BellGate gate;
    std::vector<bool> sounded;
    for (std::uint32_t t : ring_times) sounded.push_back(bell_gate_admit(gate, t));
    return sounded;
}

TEST(BellGate, RingsFarApartAllSound)
{
    EXPECT_EQ(admitted({1000, 1500, 2600}), (std::vector<bool>{true, true, true}));
}

TEST(BellGate, ATextPrintedEveryFrameSoundsOnce)
{
    // The first ring pauses 250 ms; the frames after it ring every 16 ms.
    std::vector<std::uint32_t> times{1000};
    for (std::uint32_t t = 1266; t < 5000; t += 16) times.push_back(t);
    const std::vector<bool> sounded = admitted(times);
    EXPECT_TRUE(sounded.front());
    for (std::size_t i = 1; i < sounded.size(); ++i) EXPECT_FALSE(sounded[i]) << "ring at " << times[i];
}

TEST(BellGate, ABellSoundsAgainOnceTheRingingHasStopped)
{
    EXPECT_EQ(admitted({1000, 1499, 1998, 2498}), (std::vector<bool>{true, false, false, true}));
}

TEST(BellGate, TheTickCountersWrapDoesNotSilenceTheBell)
{
    EXPECT_EQ(admitted({0xFFFFFF00u, 0x00000080u, 0x00000400u}), (std::vector<bool>{true, false, true}));
}

}  // namespace
