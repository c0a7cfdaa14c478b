#include "presentation/presenter.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr std::uint32_t standard_red = 0x00FF0000;
constexpr std::uint32_t standard_green = 0x0000FF00;
constexpr std::uint32_t standard_blue = 0x000000FF;

void set_pointer_for_mode_change(VideoOutput& output, int old_mode, int new_mode)
{
    const bool was_full = old_mode != window_mode_windowed;
    const bool is_full = new_mode != window_mode_windowed;
    if (!was_full && is_full) output.show_pointer(false);
    if (was_full && !is_full) output.show_pointer(true);
}

// The factor of the windowed surface for a page shown in `window`: the
// chosen one, or the largest below it at which the page fits the room.
int windowed_factor(const Presenter& presenter, DisplayMode window)
{
    const int chosen = std::max(1, presenter.windowed_scale);
    const DisplayMode room = presenter.windowed_room;
    if (room.width <= 0 || room.height <= 0 || window.width <= 0 || window.height <= 0) return chosen;
    return std::max(1, std::min({chosen, room.width / window.width, room.height / window.height}));
}

DisplayMode scaled(DisplayMode size, int scale)
{
    return {size.width * scale, size.height * scale};
}

// Acts on one pending Alt+Enter.
void step_full_screen(Presenter& presenter, PresentationShare& share, VideoOutput& output,
                      const FullScreenChoice& choice)
{
    int pending = share.full_screen_requests.load(std::memory_order_acquire);
    while (pending > 0 &&
           !share.full_screen_requests.compare_exchange_weak(pending, pending - 1, std::memory_order_acq_rel)) {
    }
    if (pending <= 0) return;
    const int old_mode = share.window_mode.load(std::memory_order_acquire);
    const int new_mode = next_window_mode(old_mode, choice);
    if (new_mode == old_mode) return;
    share.window_mode.store(new_mode, std::memory_order_release);
    presenter.window_valid = false;
    set_pointer_for_mode_change(output, old_mode, new_mode);
}

// The surface a page shown in `window` needs in the window's current mode.
Placement placement_of(const Presenter& presenter, const PresentationShare& share, DisplayMode window,
                       const FullScreenChoice& choice)
{
    const int windowed = windowed_factor(presenter, window);
    return placement_for(share.window_mode.load(std::memory_order_acquire), scaled(window, windowed), choice);
}

// Whether the surface open now is the one `place` needs.
bool surface_is(const Presenter& presenter, const Placement& place)
{
    return presenter.surface_open && presenter.surface_full_screen == place.full_screen &&
           presenter.opened_size == place.surface;
}

// Opens the surface when its size or its full-screen state changed. A full
// screen that cannot be opened falls back to the window.
bool ensure_surface(Presenter& presenter, PresentationShare& share, VideoOutput& output, Placement place,
                    DisplayMode window)
{
    if (surface_is(presenter, place)) return true;
    std::optional<SurfaceFormat> format =
        output.open_surface(place.surface.width, place.surface.height, place.full_screen);
    if (!format && place.full_screen) {
        set_pointer_for_mode_change(output, share.window_mode.load(), window_mode_windowed);
        share.window_mode.store(window_mode_windowed, std::memory_order_release);
        place = {window, false};
        format = output.open_surface(window.width, window.height, false);
    }
    presenter.window_valid = false;
    presenter.surface_open = format.has_value();
    if (!format) return false;
    presenter.surface = *format;
    presenter.opened_size = place.surface;
    presenter.surface_full_screen = place.full_screen;
    presenter.rearrange_channels = format->red_mask != standard_red || format->green_mask != standard_green ||
                                   format->blue_mask != standard_blue;
    return true;
}

// last_frame as the row work reads it.
LastFrame last_frame_of(const Presenter& presenter)
{
    return {presenter.frame_pixels, presenter.frame_width, presenter.frame_height};
}

std::size_t saved_row_start(const Presenter& presenter, int row)
{
    return static_cast<std::size_t>(row) * presenter.frame_width;
}

// Whether last_frame is on the window and the page can be told from it row by
// row: same size, same palette. Otherwise every row of the page is drawn.
bool comparable_with_last_frame(const Presenter& presenter, const FrameView& page)
{
    return presenter.window_valid && page.width == presenter.frame_width && page.height == presenter.frame_height &&
           page.palette == presenter.frame_palette && page.pixels.size() == presenter.frame_pixels.size();
}

// Makes `page` the new last_frame whole.
void save_frame(Presenter& presenter, const FrameView& page)
{
    presenter.frame_mode = page.mode;
    // Drawn again from last_frame itself: it is saved already.
    if (page.pixels.data() == presenter.frame_pixels.data()) return;
    if (page.width != presenter.frame_width || page.height != presenter.frame_height) {
        presenter.frame_pixels.resize(page.pixels.size());
        presenter.frame_width = page.width;
        presenter.frame_height = page.height;
    }
    std::copy(page.pixels.begin(), page.pixels.end(), presenter.frame_pixels.begin());
    presenter.frame_palette = page.palette;
}

// Makes `page` the new last_frame by copying only the areas that changed;
// the other pixels hold the same already.
void save_changed_areas(Presenter& presenter, const FrameView& page, const std::vector<PixelArea>& areas)
{
    presenter.frame_mode = page.mode;
    for (const PixelArea& area : areas) {
        for (int row = area.top; row < area.bottom(); ++row) {
            std::uint8_t* saved = presenter.frame_pixels.data() + saved_row_start(presenter, row) + area.left;
            std::memcpy(saved, page_row(page, row).data() + area.left, static_cast<std::size_t>(area.width));
        }
    }
}

// The saved palette in the surface's own pixel layout.
SurfaceColours colours_of(const Presenter& presenter)
{
    return surface_colours(presenter.frame_palette, presenter.surface, presenter.rearrange_channels);
}

// Converts all of last_frame and updates the whole surface.
void show_whole_surface(const Presenter& presenter, VideoOutput& output, std::uint8_t* pixels, const Placing& p)
{
    convert_area(presenter.surface, pixels, p, colours_of(presenter), last_frame_of(presenter),
                 {0, 0, presenter.frame_width, presenter.frame_height});
    output.update_area({0, 0, presenter.surface.width, presenter.surface.height});
}

// Converts the changed areas of last_frame and gives each an update of its
// own, once all are written (the first update ends the writes).
void show_areas(const Presenter& presenter, VideoOutput& output, std::uint8_t* pixels, const Placing& p,
                const std::vector<PixelArea>& areas)
{
    const SurfaceColours colours = colours_of(presenter);
    const LastFrame last_frame = last_frame_of(presenter);
    std::vector<PixelArea> shown;
    shown.reserve(areas.size());
    for (const PixelArea& area : areas) {
        const PixelArea surface_area = convert_area(presenter.surface, pixels, p, colours, last_frame, area);
        if (surface_area.width > 0) shown.push_back(surface_area);
    }
    for (const PixelArea& area : shown) output.update_area(area);
}

// Sends a presentation's updates, and any held back before, or holds them.
void send_or_hold(Presenter& presenter, VideoOutput& output, Sending sending)
{
    if (sending == Sending::held) {
        presenter.updates_held = true;
        return;
    }
    output.send_updates();
    presenter.updates_held = false;
}

// The frame shown, once its updates went out.
void report_frame_shown(const Presenter& presenter)
{
    if (presenter.frame_shown && !presenter.updates_held) presenter.frame_shown();
}

DisplayMode window_size(std::uint16_t width, std::uint16_t height, std::uint16_t mode)
{
    if (mode == mode_text) return {640, 400};
    return {width, height};
}

// Who draws a frame: the window's owner, who may also change the window
// (open its surface, act on Alt+Enter), or another thread, which only draws
// into a surface known to fit.
enum class Drawer { window_owner, other_thread };

void draw_frame(Presenter& presenter, PresentationShare& share, VideoOutput& output, const FrameView& page,
                Drawer drawer = Drawer::window_owner, Sending sending = Sending::at_once)
{
    if (page.page_serial != presenter.frame_page_serial) {
        presenter.frame_page_serial = page.page_serial;
        presenter.window_valid = false;
    }
    const DisplayMode window = window_size(page.width, page.height, page.mode);
    const int windowed = windowed_factor(presenter, window);
    if (drawer == Drawer::window_owner) {
        const FullScreenChoice choice = choose_full_screen_modes(presenter.display_modes, window);
        step_full_screen(presenter, share, output, choice);
        const Placement place = placement_of(presenter, share, window, choice);
        if (!ensure_surface(presenter, share, output, place, scaled(window, windowed))) return;
    }
    const bool comparable = comparable_with_last_frame(presenter, page);
    const std::vector<PixelArea> changed = comparable ? changed_areas(page, last_frame_of(presenter))
                                                      : std::vector<PixelArea>{{0, 0, page.width, page.height}};
    if (changed.empty()) {
        presenter.frame_offer = page.offer;
        return;
    }
    std::uint8_t* pixels = output.lock_pixels();
    if (pixels == nullptr) return;
    const bool whole = !presenter.window_valid;
    if (whole) clear_surface(presenter.surface, pixels);
    if (comparable) {
        save_changed_areas(presenter, page, changed);
    } else {
        save_frame(presenter, page);
    }
    presenter.frame_offer = page.offer;
    int scale = windowed;
    if (presenter.surface_full_screen) scale = doubles_in_full_screen(window) ? 2 : 1;
    const Placing placing = placing_in_surface(presenter.surface, last_frame_of(presenter), scale);
    // Only the areas that changed go to the display, unless it was cleared.
    if (whole) {
        show_whole_surface(presenter, output, pixels, placing);
    } else {
        show_areas(presenter, output, pixels, placing, changed);
    }
    send_or_hold(presenter, output, sending);
    presenter.window_valid = true;
}

// The window's last picture again, in the window's current mode. Nothing
// before the first presentation. last_frame stays the offer it was.
void show_last_frame(Presenter& presenter, PresentationShare& share, VideoOutput& output)
{
    if (presenter.frame_pixels.empty()) return;
    draw_frame(presenter, share, output,
               {presenter.frame_width, presenter.frame_height, presenter.frame_mode, presenter.frame_pixels,
                presenter.frame_palette, presenter.frame_page_serial, presenter.frame_offer});
}

// Shows `page` itself: a frame handed over before and still waiting is older
// and is dropped.
void show_page(Presenter& presenter, PresentationShare& share, VideoOutput& output, const Screen& page,
               Drawer drawer, Sending sending = Sending::at_once)
{
    presentation_drop_waiting(share);
    draw_frame(presenter, share, output,
               {page.width, page.height, page.mode, page.pixels, page.palette,
                share.page_serial.load(std::memory_order_acquire)},
               drawer, sending);
    report_frame_shown(presenter);
}

// Takes the frame handed over since the last one and shows it, compared with
// last_frame only in the rows the offers since changed; false when none came.
bool show_offered_frame(Presenter& presenter, PresentationShare& share, VideoOutput& output, Drawer drawer)
{
    if (!presentation_take(share, presenter.incoming, presenter.offers_taken)) return false;
    const FrameCopy& frame = presenter.incoming;
    draw_frame(presenter, share, output,
               {frame.width, frame.height, frame.mode, frame.pixels, frame.palette, frame.page_serial, frame.offer,
                rows_changed_since(frame.changes, presenter.frame_offer, frame.offer)},
               drawer);
    report_frame_shown(presenter);
    return true;
}

// Whether a frame of a page shown in `window` can be drawn by a thread other
// than the window's owner: the surface shows such a frame as it is (no
// surface to open, no Alt+Enter to act on) and the output lets it.
bool drawable_as_is(const Presenter& presenter, const PresentationShare& share, const VideoOutput& output,
                    DisplayMode window)
{
    if (!output.updates_from_any_thread() || !presenter.window_valid ||
        share.full_screen_requests.load(std::memory_order_acquire) > 0) {
        return false;
    }
    const FullScreenChoice choice = choose_full_screen_modes(presenter.display_modes, window);
    return surface_is(presenter, placement_of(presenter, share, window, choice));
}

}  // namespace

DisplayMode window_size_of(const Screen& page)
{
    return window_size(page.width, page.height, page.mode);
}

void present_page(Presenter& presenter, PresentationShare& share, VideoOutput& output, const Screen& page)
{
    show_page(presenter, share, output, page, Drawer::window_owner);
}

bool present_offered_frame(Presenter& presenter, PresentationShare& share, VideoOutput& output)
{
    return show_offered_frame(presenter, share, output, Drawer::window_owner);
}

bool present_page_as_is(Presenter& presenter, PresentationShare& share, VideoOutput& output, const Screen& page,
                        Sending sending)
{
    if (!drawable_as_is(presenter, share, output, window_size_of(page))) return false;
    show_page(presenter, share, output, page, Drawer::other_thread, sending);
    return true;
}

void present_held_updates(Presenter& presenter, VideoOutput& output)
{
    if (!presenter.updates_held) return;
    send_or_hold(presenter, output, Sending::at_once);
    report_frame_shown(presenter);
}

bool present_offered_frame_as_is(Presenter& presenter, PresentationShare& share, VideoOutput& output)
{
    // The frame waiting, if any, is the last one offered.
    const OfferedPage& offered = share.last_offered;
    if (!drawable_as_is(presenter, share, output, window_size(offered.width, offered.height, offered.mode))) {
        return false;
    }
    // One the window's owner took already is the owner's to show.
    show_offered_frame(presenter, share, output, Drawer::other_thread);
    return true;
}

void present_full_screen_change(Presenter& presenter, PresentationShare& share, VideoOutput& output)
{
    if (share.full_screen_requests.load(std::memory_order_acquire) <= 0) return;
    show_last_frame(presenter, share, output);
}

void present_refitted(Presenter& presenter, PresentationShare& share, VideoOutput& output,
                      std::vector<DisplayMode> modes)
{
    presenter.display_modes = std::move(modes);
    presenter.surface_open = false;
    show_last_frame(presenter, share, output);
}

void present_in_window_mode(Presenter& presenter, PresentationShare& share, VideoOutput& output, int mode,
                            const Screen* page)
{
    const int old_mode = share.window_mode.load(std::memory_order_acquire);
    if (mode != old_mode) {
        share.window_mode.store(mode, std::memory_order_release);
        presenter.window_valid = false;
        set_pointer_for_mode_change(output, old_mode, mode);
    }
    if (page != nullptr) {
        present_page(presenter, share, output, *page);
    } else {
        show_last_frame(presenter, share, output);
    }
}
