#include "presentation/presentation_share.h"

#include <cstring>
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

std::size_t row_start(const Screen& page, int row)
{
    return static_cast<std::size_t>(row) * page.width;
}

// Whether `held` (the last offer, or a slot's frame) holds the same page as
// `page` at its size and mode, so that their rows can be told apart one by one.
template <typename Held>
bool same_page(const Held& held, const Screen& page, std::uint32_t serial)
{
    return held.width == page.width && held.height == page.height && held.mode == page.mode &&
           held.page_serial == serial && held.pixels.size() == page.pixels.size();
}

// The rows of `page` that differ from `last`, copied into it.
ChangedRows take_changed_rows(OfferedPage& last, const Screen& page)
{
    ChangedRows changed;
    for (int row = 0; row < page.height; ++row) {
        const std::uint8_t* now = page.pixels.data() + row_start(page, row);
        std::uint8_t* before = last.pixels.data() + row_start(page, row);
        if (std::memcmp(now, before, page.width) == 0) continue;
        std::memcpy(before, now, page.width);
        changed.add(row);
    }
    return changed;
}

// Makes `page` the last offered page, offer number `offer`, and notes the
// rows it changed against the one before.
void note_offer(OfferedPage& last, const Screen& page, std::uint32_t serial, std::uint64_t offer)
{
    ChangedRows& changed = last.changes[offer % offers_remembered];
    if (same_page(last, page, serial) && page.height <= ChangedRows::rows_tracked) {
        changed = take_changed_rows(last, page);
        return;
    }
    changed = ChangedRows::all();
    last.width = page.width;
    last.height = page.height;
    last.mode = page.mode;
    last.page_serial = serial;
    last.pixels.assign(page.pixels.begin(), page.pixels.end());
}

// The rows of `frame` that may differ from `page`: those changed since the
// offer it holds, when it holds one of the same page at the same size.
ChangedRows stale_rows(const FrameCopy& frame, const Screen& page, std::uint32_t serial, std::uint64_t offer,
                       const OfferChanges& changes)
{
    if (!same_page(frame, page, serial)) return ChangedRows::all();
    return rows_changed_since(changes, frame.offer, offer);
}

void copy_rows(FrameCopy& frame, const Screen& page, const ChangedRows& rows)
{
    for (int row = 0; row < page.height; ++row) {
        if (!rows.has(row)) continue;
        std::memcpy(frame.pixels.data() + row_start(page, row), page.pixels.data() + row_start(page, row),
                    page.width);
    }
}

// Fills `frame` with `page` as offer number `offer`.
void fill_frame(FrameCopy& frame, const Screen& page, std::uint32_t serial, std::uint64_t offer,
                const OfferChanges& changes)
{
    const ChangedRows stale = stale_rows(frame, page, serial, offer, changes);
    if (stale.every_row) {
        // The slots go round with the page's size already, so this copies in place.
        frame.pixels.assign(page.pixels.begin(), page.pixels.end());
    } else {
        copy_rows(frame, page, stale);
    }
    frame.width = page.width;
    frame.height = page.height;
    frame.mode = page.mode;
    frame.palette = page.palette;
    frame.page_serial = serial;
    frame.offer = offer;
    frame.changes = changes;
}

}  // namespace

ChangedRows rows_changed_since(const OfferChanges& changes, std::uint64_t since, std::uint64_t newest)
{
    if (since == 0 || since >= newest || newest - since > offers_remembered) return ChangedRows::all();
    ChangedRows rows;
    for (std::uint64_t offer = since + 1; offer <= newest; ++offer) rows |= changes[offer % offers_remembered];
    return rows;
}

void presentation_offer(PresentationShare& share, const Screen& page)
{
    const std::uint32_t serial = share.page_serial.load(std::memory_order_acquire);
    const std::uint64_t offer = share.offers.load(std::memory_order_relaxed) + 1;
    note_offer(share.last_offered, page, serial, offer);
    fill_frame(share.slots[static_cast<std::size_t>(share.offering_slot)], page, serial, offer,
               share.last_offered.changes);
    share.offers.store(offer, std::memory_order_release);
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
