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
// fills its own slot and swaps it into the middle; the presenting side swaps
// the middle with its own when the middle holds a frame it has not seen. So
// neither side ever waits for the other, and a thread stopped anywhere in
// here (parked by the fault handler) cannot block the other. The presenting
// side is whoever holds `presenting`: the main thread, or the application
// thread showing a frame itself where the window allows it (presenter.h);
// the application thread only tries that lock.
//
// Usually only a few rows change between frames. The application keeps the
// page as it last offered it and notes which rows each offer changed; a slot
// still holds the older offer it was last filled with, so an offer copies
// only the rows changed since then. Each frame carries the rows the recent
// offers changed, so the main thread compares only those with the frame it
// presented last. A frame's pixels therefore must stay as they were offered:
// whoever takes a frame leaves them alone, and what it gives in exchange is
// a frame it took before or an empty one.

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "screen/screen.h"

// Which rows of a page changed: a bit a row for pages of up to rows_tracked
// rows, or every row at once (a new page, a new size or mode, a taller page,
// an offer too old to be remembered).
struct ChangedRows {
    static constexpr int rows_tracked = 512;
    std::array<std::uint64_t, rows_tracked / 64> bits{};
    bool every_row = false;

    static ChangedRows all()
    {
        ChangedRows rows;
        rows.every_row = true;
        return rows;
    }
    bool has(int row) const
    {
        if (every_row || row >= rows_tracked) return true;
        return (bits[static_cast<std::size_t>(row) / 64] >> (row % 64) & 1) != 0;
    }
    void add(int row) { bits[static_cast<std::size_t>(row) / 64] |= std::uint64_t{1} << (row % 64); }
    ChangedRows& operator|=(const ChangedRows& other)
    {
        for (std::size_t i = 0; i < bits.size(); ++i) bits[i] |= other.bits[i];
        every_row = every_row || other.every_row;
        return *this;
    }
};

// How many of the latest offers the rows they changed are remembered for.
inline constexpr std::uint64_t offers_remembered = 8;

// The rows each of the latest offers changed against the offer before it:
// offer k's at k % offers_remembered.
using OfferChanges = std::array<ChangedRows, offers_remembered>;

// The rows that changed from offer `since` to offer `newest`, by `changes`
// as it stood at offer `newest`. Every row when `since` is no earlier offer
// or one whose followers are not all remembered any more.
ChangedRows rows_changed_since(const OfferChanges& changes, std::uint64_t since, std::uint64_t newest);

// A page as it was handed over: its size, mode, pixels and palette, the
// serial of the page it came from and its number among the offers, with the
// rows that it and the offers just before it changed.
struct FrameCopy {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint16_t mode = mode_graphics;
    std::vector<std::uint8_t> pixels;
    Palette palette{};
    std::uint32_t page_serial = 0;
    std::uint64_t offer = 0;
    OfferChanges changes{};
};

// The application's own record of its offers: the page as it offered it
// last (no pixels before the first offer), and the rows each of the latest
// offers changed.
struct OfferedPage {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint16_t mode = mode_graphics;
    std::uint32_t page_serial = 0;
    std::vector<std::uint8_t> pixels;
    OfferChanges changes{};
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

    // Held by whoever presents, so one thread at a time takes frames and
    // draws the window: the main thread, or the application thread showing
    // its own page or frame where the window allows it (presenter.h).
    // Recursive, since changing the window may bring its owner back here
    // (Windows tells the window of a display change while it sets one).
    std::recursive_mutex presenting;

    std::array<FrameCopy, 3> slots;
    int offering_slot = 0;  // the application's own
    int taking_slot = 1;    // the presenting side's, under `presenting`
    // The slot between them, with the bit fresh_frame while it holds a frame
    // the main thread has not taken.
    std::atomic<std::uint32_t> middle{2};
    std::atomic<std::uint64_t> offers{0};
    // Touched by the offering side only.
    OfferedPage last_offered;
    // Frames replaced by a newer one before the main thread took them, or
    // dropped because the page itself was presented meanwhile.
    std::atomic<std::uint64_t> skipped{0};
};

// Application side: hands `page` over as the frame to present next.
void presentation_offer(PresentationShare& share, const Screen& page);

// Presenting side: whether a frame waits that was not taken yet.
bool presentation_waiting(const PresentationShare& share);

// Presenting side: when a frame was offered since the last take, swaps it
// into `into`, updates `taken` to its number and returns true. What `into`
// held goes to the slots: a frame taken before, as it was taken, or nothing.
bool presentation_take(PresentationShare& share, FrameCopy& into, std::uint64_t& taken);

// Presenting side: the page itself is being presented, so a frame still
// waiting is older than what the window will show: it is dropped.
void presentation_drop_waiting(PresentationShare& share);
