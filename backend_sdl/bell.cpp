#include "backend_sdl/bell.h"

#include <SDL.h>

#include <atomic>
#include <cstdint>

namespace {

constexpr double tone_hz = 783.99;
constexpr double tone_seconds = 0.2;
constexpr std::uint32_t pause_ms = 250;
constexpr int sample_rate = 22050;
constexpr Sint16 amplitude = 4000;  // a gentle square wave, well below full scale

// Shared with SDL's audio thread: the bell sets how many samples remain to
// be played; the callback counts them down and plays silence otherwise.
struct Tone {
    std::atomic<int> samples_left{0};
    std::atomic<bool> open{false};
    double phase = 0;  // touched by the audio thread only
};

Tone tone;
std::atomic<bool> audio_tried{false};

void fill_audio(void*, Uint8* stream, int length)
{
    auto* samples = reinterpret_cast<Sint16*>(stream);
    const int count = length / static_cast<int>(sizeof(Sint16));
    const double step = tone_hz / sample_rate;
    for (int i = 0; i < count; ++i) {
        if (tone.samples_left.load(std::memory_order_relaxed) <= 0) {
            samples[i] = 0;
            continue;
        }
        tone.samples_left.fetch_sub(1, std::memory_order_relaxed);
        samples[i] = tone.phase < 0.5 ? amplitude : static_cast<Sint16>(-amplitude);
        tone.phase += step;
        if (tone.phase >= 1.0) tone.phase -= 1.0;
    }
}

}  // namespace

bool bell_open_audio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = sample_rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = fill_audio;
    // No obtained format: SDL converts from the one asked for.
    if (SDL_OpenAudio(&wanted, nullptr) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    tone.open.store(true);
    SDL_PauseAudio(0);
    return true;
}

void bell_ring(const Sleeper& sleep, const std::function<void()>& open_audio)
{
    if (!audio_tried.exchange(true)) open_audio();
    if (tone.open.load()) {
        tone.samples_left.store(static_cast<int>(tone_seconds * sample_rate), std::memory_order_relaxed);
    }
    sleep(pause_ms);
}
