/*
 * Times one key by reading its area, pressing it and rereading the area at each reported change
 * until the caller's test accepts it or time runs out. It also draws the random pauses between
 * keys.
 */
#include "echo_timing.h"

std::optional<EchoClock::duration> time_echo(WatchedWindow& window, const EchoWatch& watch,
                                             EchoClock::duration give_up)
{
    const RgbImage before = window.read(watch.area);
    // A frame drawn before the key is not its echo.
    window.forget_damage();
    const auto sent = EchoClock::now();
    window.key_press(watch.key);
    std::optional<EchoClock::duration> latency;
    while (const auto heard = window.next_damage(sent + give_up)) {
        if (watch.shows_effect(before, window.read(watch.area))) {
            // The change's arrival time counts, so reading and judging this frame's pixels add
            // nothing to the latency.
            latency = *heard - sent;
            break;
        }
    }
    window.key_release(watch.key);
    return latency;
}

EchoClock::duration KeyPauses::next(std::chrono::milliseconds shortest, std::chrono::milliseconds longest)
{
    std::uniform_int_distribution<long long> microseconds(
        std::chrono::microseconds(shortest).count(), std::chrono::microseconds(longest).count());
    return std::chrono::microseconds(microseconds(random_));
}
