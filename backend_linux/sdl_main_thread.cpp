// The main thread's side of the Linux back end: its sleep until there is
// work, its event pass and its exit requests.

#include "backend_linux/sdl_back_end.h"

#include <SDL.h>
#include <poll.h>

#include <array>

#include "keyboard/key_repeat.h"
#include "platform/program.h"

namespace {

// Without a wake signal or before SDL's connection is known, the main thread
// sleeps in steps this long: slower to answer, but it never misses work.
constexpr int fallback_step_ms = 16;

// SDL 1.2 over SDL2 holds a key press back until its character comes or
// it is some 15 ms old (measured here: a pass 12 ms after the press still
// finds nothing, one 15 to 20 ms after it finds the key), and then hands it
// over only in a pass of ours. So a pass follows input this much later;
// without it the key would wait for the next event, up to half a second at
// a prompt.
constexpr std::uint32_t follow_up_ms = 20;

// SDL is asked for its events only when its connection brought input (or a
// follow-up is due): a pass for a frame alone costs SDL's event pump half a
// dozen system calls otherwise. It is still asked this often, for what it
// does on its own (keeping the screen saver off, a quit from a signal), and
// the main thread wakes for it when nothing else woke it meanwhile (frames
// need not wake it).
constexpr std::uint32_t sdl_duties_ms = 250;

// Events SDL queued already (its own, or a quit from a signal), without
// asking the X server.
bool sdl_events_queued()
{
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0;
}

int timeout_until(std::optional<std::uint32_t> deadline, std::uint32_t now)
{
    if (!deadline) return -1;
    const auto left = static_cast<std::int32_t>(*deadline - now);
    return left > 0 ? left : 0;
}

}  // namespace

std::uint32_t SdlBackEnd::ticks()
{
    return clock_.ticks();
}

TickSleeper SdlBackEnd::fine_sleep()
{
    return [this](double tick) { clock_.sleep_until(tick); };
}

void SdlBackEnd::wait_for_work(std::optional<std::uint32_t> deadline, bool window_events)
{
    const int connection = window_events ? x_.descriptor() : -1;
    if (connection >= 0 && x_.events_read_already()) return;
    int timeout = timeout_until(deadline, ticks());
    const bool blind = wake_.counter < 0 || (window_events && connection < 0);
    if (blind && (timeout < 0 || timeout > fallback_step_ms)) timeout = fallback_step_ms;
    std::array<pollfd, 4> sources{{{wake_.counter, POLLIN, 0},
                                   {wake_.frame_timer, POLLIN, 0},
                                   {connection, POLLIN, 0},
                                   {global_keys_.events_descriptor(), POLLIN, 0}}};
    // An error (EINTR among them) simply ends this sleep; the loop tests again.
    poll(sources.data(), sources.size(), timeout);
    input_came_ = input_came_ || sources[2].revents != 0;
    if (sources[3].revents != 0) global_keys_.read_events();
    wake_signal_clear(wake_, sources[0].revents != 0, sources[1].revents != 0);
}

bool SdlBackEnd::pump_events()
{
    const std::uint32_t now = ticks();
    if (input_came_) {
        follow_up_due_ = now + follow_up_ms;
    } else if (follow_up_due_ && static_cast<std::int32_t>(now - *follow_up_due_) >= 0) {
        follow_up_due_.reset();
    }
    const bool sdl_may_have_work = input_came_ || follow_up_due_ || x_.descriptor() < 0 ||
                                   x_.events_read_already() || sdl_events_queued() ||
                                   now - last_sdl_pass_ >= sdl_duties_ms;
    input_came_ = false;
    if (sdl_may_have_work) last_sdl_pass_ = now;
    return event_pass(*program_, clock_, sdl_may_have_work);
}

std::optional<std::uint32_t> SdlBackEnd::next_timed_pass()
{
    const std::optional<std::uint32_t> sdl_duties = last_sdl_pass_ + sdl_duties_ms;
    return earlier_tick(earlier_tick(key_repeat_next_due(program_->key_repeat), follow_up_due_), sdl_duties);
}
