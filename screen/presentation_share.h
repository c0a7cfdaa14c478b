#pragma once
// What the application thread and the presenting main thread share about the
// window: whether the main thread presents by itself, the full-screen state,
// and the frame the application last handed over.
//
// The page has one owner at a time. While presentation is automatic the main
// thread never reads the page: the application hands it finished frames
// (presentation_offer copies the page under a short lock) and the main thread
// presents the last one it took (presentation_take swaps it out under the
// same lock). Otherwise the main thread reads the page only while the
// application thread waits for that presentation to end.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "screen/screen.h"

// A page as it was handed over: its size, mode, pixels and palette, and the
// serial of the page it came from.
struct FrameCopy {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint16_t mode = mode_graphics;
    std::vector<std::uint8_t> pixels;
    Palette palette{};
    std::uint32_t page_serial = 0;
};

inline constexpr int window_mode_windowed = 0;
inline constexpr int window_mode_nearest = 1;
inline constexpr int window_mode_four_three = 2;

struct PresentationShare {
    // 1: the main thread presents the handed-over frames by itself. 0: the
    // application asks for every presentation.
    std::atomic<int> auto_present{1};
    // Raised by Alt+Enter, lowered by the presentation as it acts.
    std::atomic<int> full_screen_requests{0};
    // window_mode_windowed, _nearest or _four_three.
    std::atomic<int> window_mode{window_mode_windowed};
    // Raised each time the page is replaced, so the next presentation draws
    // the new page whole.
    std::atomic<std::uint32_t> page_serial{0};

    std::mutex offer_mutex;
    FrameCopy offered;              // guarded by offer_mutex
    std::uint64_t offers = 0;   // guarded by offer_mutex; raised by every offer
};

// Application side: hands `page` over as the frame to present next.
void presentation_offer(PresentationShare& share, const Screen& page);

// Presenting side: when a frame was offered since the one numbered `taken`,
// swaps it into `into`, updates `taken` and returns true.
bool presentation_take(PresentationShare& share, FrameCopy& into, std::uint64_t& taken);
