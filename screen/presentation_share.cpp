#include "screen/presentation_share.h"

#include <utility>

namespace {

constexpr std::uint32_t slot_bits = 3;
constexpr std::uint32_t fresh_frame = 4;

// Takes the middle slot in exchange for `slot`; true when it held a fresh frame.
bool swap_with_middle(PresentationShare& share, int& slot, std::uint32_t mark)
{
    const std::uint32_t before =
        share.middle.exchange(static_cast<std::uint32_t>(slot) | mark, std::memory_order_acq_rel);
    slot = static_cast<int>(before & slot_bits);
    return (before & fresh_frame) != 0;
}

}  // namespace

void presentation_offer(PresentationShare& share, const Screen& page)
{
    FrameCopy& frame = share.slots[static_cast<std::size_t>(share.offering_slot)];
    frame.width = page.width;
    frame.height = page.height;
    frame.mode = page.mode;
    // The slots go round with the page's size already, so this copies in place.
    frame.pixels.assign(page.pixels.begin(), page.pixels.end());
    frame.palette = page.palette;
    frame.page_serial = share.page_serial.load(std::memory_order_acquire);
    frame.offer = share.offers.load(std::memory_order_relaxed) + 1;
    share.offers.store(frame.offer, std::memory_order_release);
    if (swap_with_middle(share, share.offering_slot, fresh_frame)) {
        share.skipped.fetch_add(1, std::memory_order_relaxed);
    }
}

bool presentation_waiting(const PresentationShare& share)
{
    return (share.middle.load(std::memory_order_acquire) & fresh_frame) != 0;
}

bool presentation_take(PresentationShare& share, FrameCopy& into, std::uint64_t& taken)
{
    if (!presentation_waiting(share)) return false;
    // Only the application makes the middle fresh, so it stays so until this swap.
    swap_with_middle(share, share.taking_slot, 0);
    std::swap(into, share.slots[static_cast<std::size_t>(share.taking_slot)]);
    taken = into.offer;
    return true;
}

void presentation_drop_waiting(PresentationShare& share)
{
    if (!presentation_waiting(share)) return;
    swap_with_middle(share, share.taking_slot, 0);
    share.skipped.fetch_add(1, std::memory_order_relaxed);
}
