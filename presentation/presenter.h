#pragma once
// The presentation step: turns the visible page into the window's pixels
// through the page's palette, skips frames in which nothing changed, and
// steps the window through its full-screen modes on Alt+Enter. It runs only on
// the thread that owns the window; the window itself sits behind VideoOutput.
// The rules for the full-screen modes are in full_screen_modes.h, the
// comparison of frames and the conversion of their changed areas in
// row_conversion.h.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "presentation/full_screen_modes.h"
#include "presentation/presentation_share.h"
#include "presentation/row_conversion.h"
#include "screen/screen.h"

class VideoOutput {
public:
    virtual ~VideoOutput() = default;
    // Opens the window surface anew; nothing when it cannot be opened.
    virtual std::optional<SurfaceFormat> open_surface(int width, int height, bool full_screen) = 0;
    // The surface's pixels, writable until the next update_area; null when
    // unavailable.
    virtual std::uint8_t* lock_pixels() = 0;
    // Ends the writes and shows `area` of the surface (never empty). A
    // presentation that wrote several areas calls it once for each, one call
    // after another after a single lock_pixels.
    virtual void update_area(const PixelArea& area) = 0;
    // After a presentation's last update_area: an output that holds the
    // updates back sends them all now, together, with those of any
    // presentation before that were not sent (Sending::held).
    virtual void send_updates() {}
    virtual void show_pointer(bool shown) = 0;
    // Whether lock_pixels and update_area may be called from a thread other
    // than the window's owner (one at a time, under
    // PresentationShare::presenting) while the surface stays as it is.
    // open_surface and show_pointer never may.
    virtual bool updates_from_any_thread() const { return false; }
};

// When a presentation's updates go out: at once, or held back until
// present_held_updates. The application thread holds back the frames it shows
// itself, and sends them as it pauses: the display then takes each frame
// while that thread sleeps, instead of taking the processor from it in the
// middle of its pass.
enum class Sending { at_once, held };

struct Presenter {
    // The full-screen modes the display reported at start-up.
    std::vector<DisplayMode> display_modes;

    // last_frame: the page as last presented.
    std::uint16_t frame_width = 0;
    std::uint16_t frame_height = 0;
    std::uint16_t frame_mode = mode_graphics;
    std::vector<std::uint8_t> frame_pixels;
    Palette frame_palette{};
    std::uint32_t frame_page_serial = 0;
    // The offer last_frame holds, so that a later offer is compared with it
    // only in the rows the offers since changed; 0 when it holds the page
    // itself or nothing.
    std::uint64_t frame_offer = 0;

    // The last frame taken from the application's offers, and its number.
    FrameCopy incoming;
    std::uint64_t offers_taken = 0;
    // Called after each presentation of a new frame or of the page, once the
    // window shows it (the frame probe times frames with it).
    std::function<void()> frame_shown;

    // True while the window shows last_frame.
    bool window_valid = false;
    // A presentation held its updates back (Sending::held) and they have
    // not gone out since; its frame_shown waits for them too.
    bool updates_held = false;

    // Windowed, each page pixel shows as a block of windowed_scale by
    // windowed_scale surface pixels, lowered for a page that would not fit
    // windowed_room (no limit while it is 0 by 0). A back end that enlarges
    // the picture itself leaves the factor at 1.
    int windowed_scale = 1;
    DisplayMode windowed_room;

    // The surface last opened: the size asked for, and what the display gave.
    bool surface_open = false;
    bool surface_full_screen = false;
    DisplayMode opened_size;
    SurfaceFormat surface{};
    // The surface orders its channels differently from 0x00RRGGBB, so every
    // palette entry is rearranged into its layout before conversion.
    bool rearrange_channels = false;
};

// The page's size in the window: a text page shows as 640 by 400.
DisplayMode window_size_of(const Screen& page);

// Presents `page` itself. Only while the page's owner waits for this call
// to end: the presentation the application asks for. A handed-over frame
// still waiting is older than the page and is dropped.
void present_page(Presenter& presenter, PresentationShare& share, VideoOutput& output, const Screen& page);

// Presents the frame the application handed over since the last one, if
// there is one, and returns whether there was. Only what was offered is
// shown: nothing is drawn again when nothing new came.
bool present_offered_frame(Presenter& presenter, PresentationShare& share, VideoOutput& output);

// For the application thread, which owns `page`: presents the page itself
// when the surface shows such a page as it is (no surface to open, no
// Alt+Enter to act on) and the output takes updates from any thread. A
// frame handed over before and still waiting is older and is dropped.
// Returns false, changing nothing, when the window's owner must present.
// Held updates go out with present_held_updates, or with the next
// presentation that sends its own, on any thread.
bool present_page_as_is(Presenter& presenter, PresentationShare& share, VideoOutput& output, const Screen& page,
                        Sending sending);

// Sends the updates a presentation held back, if they have not gone out yet.
void present_held_updates(Presenter& presenter, VideoOutput& output);

// For the application thread, which handed the frame over: presents that
// frame as present_page_as_is would the page. Returns false, taking
// nothing, when the window's owner must present it.
bool present_offered_frame_as_is(Presenter& presenter, PresentationShare& share, VideoOutput& output);

// Acts on a pending Alt+Enter by showing the window's last picture in the
// next mode: for when no new frame comes to carry it.
void present_full_screen_change(Presenter& presenter, PresentationShare& share, VideoOutput& output);

// The display changed (its resolution, a monitor plugged or unplugged):
// takes its new full-screen `modes`, opens the surface anew in the window's
// mode and shows the window's last picture whole in it.
void present_refitted(Presenter& presenter, PresentationShare& share, VideoOutput& output,
                      std::vector<DisplayMode> modes);

// Puts the window into `mode` at once (for example windowed while a dialog
// must be answered) and presents there: `page` when its owner waits, the
// window's last picture when `page` is null.
void present_in_window_mode(Presenter& presenter, PresentationShare& share, VideoOutput& output, int mode,
                            const Screen* page);
