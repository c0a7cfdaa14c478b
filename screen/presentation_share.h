#pragma once
// What the application thread and the presenting main thread share about the
// window: whether the main thread presents by itself, the full-screen state,
// and the frames the application hands over.
//
// The page has one owner at a time. The main thread reads only frames handed
// to it (presentation_offer copies the page), except in a presentation the
// application asks for and waits on (presentation hand-over, line entry).
//
// The frames travel through three slots without a lock: the application
// fills its own slot and swaps it into the middle; the main thread swaps the
// middle with its own when the middle holds a frame it has not seen. So
// neither side ever waits for the other, and a thread stopped anywhere in
// here (parked by the fault handler) cannot block the other.

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "screen/screen.h"

// A page as it was handed over: its size, mode, pixels and palette, the
// serial of the page it came from and its number among the offers.
struct FrameCopy {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint16_t mode = mode_graphics;
    std::vector<std::uint8_t> pixels;
    Palette palette{};
    std::uint32_t page_serial = 0;
    std::uint64_t offer = 0;
};

inline constexpr int window_mode_windowed = 0;
inline constexpr int window_mode_nearest = 1;
inline constexpr int window_mode_four_three = 2;

struct PresentationShare {
    // 1: the main thread presents the handed-over frames by itself, at its
    // own pace. 0: the application asks for every presentation.
    std::atomic<int> auto_present{1};
    // Raised by Alt+Enter, lowered by the presentation as it acts.
    std::atomic<int> full_screen_requests{0};
    // window_mode_windowed, _nearest or _four_three.
    std::atomic<int> window_mode{window_mode_windowed};
    // Raised each time the page is replaced, so the next presentation draws
    // the new page whole.
    std::atomic<std::uint32_t> page_serial{0};

    std::array<FrameCopy, 3> slots;
    int offering_slot = 0;  // the application's own
    int taking_slot = 1;    // the main thread's own
    // The slot between them, with the bit fresh_frame while it holds a frame
    // the main thread has not taken.
    std::atomic<std::uint32_t> middle{2};
    std::atomic<std::uint64_t> offers{0};
    // Frames replaced by a newer one before the main thread took them, or
    // dropped because the page itself was presented meanwhile.
    std::atomic<std::uint64_t> skipped{0};
};

// Application side: hands `page` over as the frame to present next.
void presentation_offer(PresentationShare& share, const Screen& page);

// Presenting side: whether a frame waits that was not taken yet.
bool presentation_waiting(const PresentationShare& share);

// Presenting side: when a frame was offered since the last take, swaps it
// into `into`, updates `taken` to its number and returns true.
bool presentation_take(PresentationShare& share, FrameCopy& into, std::uint64_t& taken);

// Presenting side: the page itself is being presented, so a frame still
// waiting is older than what the window will show: it is dropped.
void presentation_drop_waiting(PresentationShare& share);
