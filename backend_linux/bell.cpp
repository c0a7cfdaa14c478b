#include "backend_linux/bell.h"

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/bell_tone.h"

namespace {

// Shared with SDL's audio thread: the bell sets how many samples remain to
// be played; the callback counts them down and plays silence otherwise.
struct Tone {
    std::vector<std::int16_t> samples;  // written before the device opens
    std::atomic<int> samples_left{0};
    std::atomic<bool> open{false};
};

Tone tone;
std::atomic<bool> audio_tried{false};

void fill_audio(void*, Uint8* stream, int length)
{
    auto* out = reinterpret_cast<Sint16*>(stream);
    const int count = length / static_cast<int>(sizeof(Sint16));
    const int total = static_cast<int>(tone.samples.size());
    for (int i = 0; i < count; ++i) {
        const int left = tone.samples_left.load(std::memory_order_relaxed);
        if (left <= 0) {
            out[i] = 0;
            continue;
        }
        tone.samples_left.fetch_sub(1, std::memory_order_relaxed);
        out[i] = tone.samples[static_cast<std::size_t>(total - left)];
    }
}

}  // namespace

bool bell_open_audio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    tone.samples = bell_tone_samples();
    SDL_AudioSpec wanted{};
    wanted.freq = bell_sample_rate;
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
        tone.samples_left.store(static_cast<int>(tone.samples.size()), std::memory_order_relaxed);
    }
    sleep(bell_pause_ms);
}
