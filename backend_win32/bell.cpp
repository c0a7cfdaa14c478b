// The bell's tone (platform/bell_tone.h) through waveOut. The device opens
// at the first ring; one that does not open (no sound device) is not tried
// again, and the bell keeps only its pause.

#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "backend_win32/win32_back_end.h"
#include "platform/bell_tone.h"

namespace {

HWAVEOUT device = nullptr;
WAVEHDR tone_header{};
std::vector<std::int16_t> tone_samples;
std::atomic<bool> device_open{false};
std::atomic<bool> device_tried{false};

}  // namespace

void Win32BackEnd::open_audio()
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = bell_sample_rate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = bell_sample_rate * 2;
    if (waveOutOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) return;
    tone_samples = bell_tone_samples();
    tone_header.lpData = reinterpret_cast<LPSTR>(tone_samples.data());
    tone_header.dwBufferLength = static_cast<DWORD>(tone_samples.size() * sizeof(std::int16_t));
    if (waveOutPrepareHeader(device, &tone_header, sizeof(tone_header)) != MMSYSERR_NOERROR) {
        waveOutClose(device);
        return;
    }
    device_open.store(true, std::memory_order_release);
}

void Win32BackEnd::ring_bell(const Sleeper& sleep, const std::function<void()>& open_audio)
{
    if (!device_tried.exchange(true)) open_audio();
    if (device_open.load(std::memory_order_acquire)) {
        // A ring while the last one still sounds starts the tone again.
        waveOutReset(device);
        waveOutWrite(device, &tone_header, sizeof(tone_header));
    }
    sleep(bell_pause_ms);
}
