#include "screen/presentation_share.h"

#include <algorithm>
#include <utility>

void presentation_offer(PresentationShare& share, const Screen& page)
{
    const std::uint32_t serial = share.page_serial.load(std::memory_order_acquire);
    std::lock_guard lock(share.offer_mutex);
    FrameCopy& frame = share.offered;
    frame.width = page.width;
    frame.height = page.height;
    frame.mode = page.mode;
    // The buffer swapped back by the last take has the page's size already,
    // so this copies in place.
    frame.pixels.assign(page.pixels.begin(), page.pixels.end());
    frame.palette = page.palette;
    frame.page_serial = serial;
    ++share.offers;
}

bool presentation_take(PresentationShare& share, FrameCopy& into, std::uint64_t& taken)
{
    std::lock_guard lock(share.offer_mutex);
    if (share.offers == taken) return false;
    std::swap(into, share.offered);
    taken = share.offers;
    return true;
}
