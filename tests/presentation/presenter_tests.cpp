// The presentation step against a fake window: palette conversion, the skip of
// unchanged frames, full-screen choice and cycle, centring and doubling, and the frames handed over.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "presentation/presenter.h"
#include "screen/palette.h"

namespace {

// A window in memory. A newly opened surface holds garbage, so a test sees
// whether the presentation cleared it.
class FakeOutput final : public VideoOutput {
public:
    // One request to open a surface: the size asked for, not the size given, which may be smaller
    // by the shortfall.
    struct Open {
        int width;
        int height;
        bool full_screen;
        // The defaulted comparison lets a test compare the whole history of opens with a list in
        // one step.
        friend bool operator==(const Open&, const Open&) = default;
    };
    // Its top byte is not zero, while the expected colours from page_at have a zero top byte, so a
    // pixel left undrawn cannot pass for a drawn one.
    static constexpr std::uint32_t garbage = 0xDEADBEEF;

    // The colour masks in here outlive a reopening, since open_surface replaces the width, height
    // and pitch alone. A test can therefore set another channel order before the first
    // presentation.
    SurfaceFormat format;
    std::vector<std::uint32_t> surface;
    std::vector<Open> opens;
    std::vector<bool> pointer_shown;
    int updates = 0;
    // How many updates had come at each send_updates.
    std::vector<std::size_t> sends;
    // The display gives a surface this much smaller than asked for.
    DisplayMode shortfall;
    // Makes full-screen opens fail while windowed ones still succeed, which is how the fallback to
    // the window is tested.
    bool refuse_full_screen = false;
    // The answer of updates_from_any_thread; it is false unless a test says otherwise, so the
    // application thread's direct path is off by default.
    bool any_thread = false;

    std::optional<SurfaceFormat> open_surface(int width, int height, bool full_screen) override
    {
        // The request is recorded before it can be refused, so a refused full screen appears in
        // opens too. A refusal leaves the earlier surface and format as they were.
        opens.push_back({width, height, full_screen});
        if (full_screen && refuse_full_screen) return std::nullopt;
        format.width = width - shortfall.width;
        format.height = height - shortfall.height;
        format.pitch = format.width * 4;
        // The surface is refilled even when the size is unchanged, so a reopened window has to be
        // drawn whole to pass a check.
        surface.assign(static_cast<std::size_t>(format.width) * format.height, garbage);
        return format;
    }
    // The writes end with the first update after a lock. While watched: the
    // surface as it was then, and whether it changed before the next lock.
    bool watch_writes = false;
    // Set by lock_pixels and cleared by the first update after it, so it is true while the caller
    // may still write.
    bool locked = false;
    std::vector<std::uint32_t> surface_at_unlock;
    // It stays true once set, so one late write is still seen at the end of a test that makes
    // several updates.
    bool written_unlocked = false;
    std::uint8_t* lock_pixels() override
    {
        locked = true;
        // The pointer goes straight into the vector and holds only until the next open_surface,
        // which may move the storage.
        return reinterpret_cast<std::uint8_t*>(surface.data());
    }
    std::vector<PixelArea> updated;
    void update_area(const PixelArea& area) override
    {
        ++updates;
        updated.push_back(area);
        if (watch_writes && locked) surface_at_unlock = surface;
        // This must run before locked is cleared. The first update after a lock stores the
        // surface, and a later one without a new lock compares against that copy; a difference
        // means an area was written after the updates had begun. Watching is optional because it
        // copies and compares whole surfaces.
        written_unlocked = written_unlocked || (watch_writes && !locked && surface != surface_at_unlock);
        locked = false;
    }
    // Stores the running total of updates, not the number since the last send. A test that clears
    // updated should clear sends with it, or the totals no longer match.
    void send_updates() override { sends.push_back(updated.size()); }
    void show_pointer(bool shown) override { pointer_shown.push_back(shown); }
    bool updates_from_any_thread() const override { return any_thread; }

    void scribble() { std::fill(surface.begin(), surface.end(), garbage); }
    // Rows are width pixels apart, with no padding, because open_surface sets the pitch to exactly
    // four bytes per pixel.
    std::uint32_t at(int x, int y) const { return surface[static_cast<std::size_t>(y) * format.width + x]; }
};

std::string hex(std::uint32_t value)
{
    std::ostringstream out;
    out << "0x" << std::hex << value;
    return out.str();
}

// Every surface pixel against `expected`, naming the first wrong one.
::testing::AssertionResult surface_shows(const FakeOutput& output,
                                         const std::function<std::uint32_t(int, int)>& expected)
{
    for (int y = 0; y < output.format.height; ++y) {
        for (int x = 0; x < output.format.width; ++x) {
            if (output.at(x, y) != expected(x, y)) {
                return ::testing::AssertionFailure() << "first wrong pixel at (" << x << ", " << y << "): expected "
                                                     << hex(expected(x, y)) << ", actual " << hex(output.at(x, y));
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The page as it should appear: scaled, at an offset, black around it.
std::function<std::uint32_t(int, int)> page_at(const Screen& page, int offset_x, int offset_y, int scale = 1)
{
    // The page is captured by reference, so the expectation follows later drawing and the page
    // must outlive the function. A test that needs the page as it was at a certain moment has to
    // pass a copy.
    return [&page, offset_x, offset_y, scale](int x, int y) -> std::uint32_t {
        const int px = x - offset_x;
        const int py = y - offset_y;
        // Negative positions are ruled out before dividing, because integer division rounds
        // towards zero: at scale 2, -1 / 2 is 0 and the border column would show the page's first
        // column.
        if (px < 0 || py < 0 || px >= page.width * scale || py >= page.height * scale) return 0;
        // The palette's top byte is dropped, so 0xFF123456 is expected on the surface as 0x123456.
        return page.palette[page.at(px / scale, py / scale)] & 0x00FFFFFF;
    };
}

// A page, the share between the two threads, a presenter and a fake window, all fresh for each
// test. A test either presents the page itself with present, or offers it to the share and lets
// present_offered_frame take it. Both run on the test's own thread, so the order of the calls
// decides what is waiting.
struct PresenterTest : ::testing::Test {
    std::unique_ptr<Screen> page;
    PresentationShare share;
    // These three are names for fields of share, not copies, so setting one is what the presenter
    // sees.
    std::atomic<std::uint32_t>& page_serial = share.page_serial;
    std::atomic<int>& full_screen_requests = share.full_screen_requests;
    std::atomic<int>& window_mode = share.window_mode;
    Presenter presenter;
    FakeOutput output;

    void open_page(std::uint16_t width, std::uint16_t height)
    {
        page = std::make_unique<Screen>(make_page(width, height, mode_graphics, nullptr));
        for (int y = 0; y < height; ++y) {
            // The pattern puts colour x in the top row for the first 256 columns, so tests can
            // name a colour by its column: pixel (200, 0) uses palette entry 200.
            for (int x = 0; x < width; ++x) page->at(x, y) = static_cast<std::uint8_t>((x + y) & 255);
        }
        // The new serial tells the presenter that the page was replaced; the pixels cannot, since
        // two pages of the same size come out identical here.
        page_serial.fetch_add(1);
    }
    void present() { present_page(presenter, share, output, *page); }
    // One key press followed by one presentation, so the request has been acted on when this
    // returns.
    void alt_enter()
    {
        full_screen_requests.fetch_add(1);
        present();
    }
};

TEST_F(PresenterTest, GraphicsPageShowsInAWindowOfItsOwnSizeThroughThePalette)
{
    open_page(640, 240);
    present();
    ASSERT_EQ(output.opens, (std::vector<FakeOutput::Open>{{640, 240, false}}));
    EXPECT_EQ(output.updates, 1);
    EXPECT_TRUE(surface_shows(output, page_at(*page, 0, 0)));
    EXPECT_TRUE(presenter.window_valid);
}

TEST_F(PresenterTest, StartUpTextPagePresentsAs640By400Black)
{
    page = std::make_unique<Screen>(make_page(80, 25, mode_text, nullptr));
    present();
    // The text page is 80 by 25 cells, and each cell takes 8 by 16 pixels: 80 * 8 = 640 and 25 *
    // 16 = 400.
    ASSERT_EQ(output.opens, (std::vector<FakeOutput::Open>{{640, 400, false}}));
    EXPECT_TRUE(surface_shows(output, [](int, int) { return 0u; }));
}

TEST_F(PresenterTest, PresentingTwiceWithoutDrawingUpdatesTheWindowOnce)
{
    open_page(640, 240);
    present();
    present();
    EXPECT_EQ(output.updates, 1);
    // The very last pixel is changed, so a comparison that stopped a row or a column early would
    // miss it. Its old value was (639 + 239) & 255 = 110.
    page->at(639, 239) = 1;
    present();
    EXPECT_EQ(output.updates, 2);
    EXPECT_EQ(output.at(639, 239), 0x0000AAu);
}

// Whether the surface pixel (x, y) lies in one of `areas`.
bool in_areas(const std::vector<PixelArea>& areas, int x, int y)
{
    return std::any_of(areas.begin(), areas.end(), [x, y](const PixelArea& area) {
        // right and bottom are treated as the first column and row outside the area, so touching
        // areas share no pixel.
        return x >= area.left && x < area.right() && y >= area.top && y < area.bottom();
    });
}

TEST_F(PresenterTest, OnlyTheChangedPixelsAreConvertedAndSent)
{
    open_page(640, 240);
    present();
    EXPECT_EQ(output.updated.back(), (PixelArea{0, 0, 640, 240})) << "a first frame is sent whole";
    output.scribble();  // so pixels drawn again show, and pixels left alone keep the scribble
    output.updated.clear();
    page->at(3, 50) = 7;
    page->at(600, 60) = 9;
    present();
    EXPECT_EQ(output.updated, (std::vector<PixelArea>{{3, 50, 1, 1}, {600, 60, 1, 1}}));
    EXPECT_TRUE(surface_shows(output, [this](int x, int y) {
        return in_areas(output.updated, x, y) ? page_at(*page, 0, 0)(x, y) : FakeOutput::garbage;
    }));
}

// The changed pixels go as rectangles, each converted and sent with its own
// update after all are written: in each strip of 8 rows the columns that
// changed, joined across gaps of up to 16 columns and as tall as the strip's
// changed rows, and lengthened down through the strips that change in the
// same columns from their top. Pixels outside are left alone, and last_frame
// ends up as the page.
TEST_F(PresenterTest, ChangedPixelsAreSentAsRectanglesOfTheirStrips)
{
    struct Pixel {
        int x, y;
    };
    // Rows first to last of one column.
    const auto column = [](int x, int first, int last) {
        std::vector<Pixel> pixels;
        for (int y = first; y <= last; ++y) pixels.push_back({x, y});
        return pixels;
    };
    const auto join = [](std::vector<std::vector<Pixel>> parts) {
        std::vector<Pixel> pixels;
        for (const auto& part : parts) pixels.insert(pixels.end(), part.begin(), part.end());
        return pixels;
    };
    struct Case {
        const char* name;
        std::vector<Pixel> changed;
        int scale;
        std::vector<PixelArea> sent;
    };
    // In the first case columns 11 to 26 lie between the two pixels, 16 in all, so one area spans
    // 10 to 27, 18 wide, and rows 50 to 52. Strips begin at multiples of 8: rows 7 and 8 join
    // because the second strip changes from its top row, while rows 4 and 9 stay apart because row
    // 8 did not change. Areas are listed from the strip in which they begin, so the grid lines
    // from row 20 come before the text at row 50.
    const Case cases[] = {
        {"a gap of 16 columns is joined", {{10, 50}, {27, 52}}, 1, {{10, 50, 18, 3}}},
        {"a gap of 17 columns is not", {{10, 50}, {28, 50}}, 1, {{10, 50, 1, 1}, {28, 50, 1, 1}}},
        {"a strip's changed rows only", {{10, 49}, {10, 54}}, 1, {{10, 49, 1, 6}}},
        {"across a strip's edge the same columns join, others not", {{10, 7}, {10, 8}, {11, 16}}, 1, {{10, 7, 1, 2}, {11, 16, 1, 1}}},
        {"the same columns down the strips", column(100, 4, 20), 1, {{100, 4, 1, 17}}},
        {"a strip changed from below its top stays apart", {{100, 4}, {100, 9}}, 1,
         {{100, 4, 1, 1}, {100, 9, 1, 1}}},
        {"the card's grid lines beside a line of text",
         join({column(0, 20, 100), column(639, 20, 100), {{130, 50}, {140, 50}}}), 1,
         {{0, 20, 1, 81}, {639, 20, 1, 81}, {130, 50, 11, 1}}},
        {"first and last pixel", {{0, 0}, {639, 239}}, 1, {{0, 0, 1, 1}, {639, 239, 1, 1}}},
        {"at a windowed factor", {{10, 100}, {11, 100}, {5, 120}}, 2, {{20, 200, 4, 2}, {10, 240, 2, 2}}},
        {"at factor 3, the last column", {{639, 5}}, 3, {{1917, 15, 3, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh presenter makes the next presentation a whole first frame at the case's own
        // factor, with nothing carried over from the case before.
        presenter = Presenter{};
        presenter.windowed_scale = c.scale;
        open_page(640, 240);
        present();
        output.scribble();
        // The whole first frame is forgotten here, so the lists below hold the second presentation
        // alone. updated and sends go together because a send stores the length of updated.
        output.updated.clear();
        output.sends.clear();
        output.watch_writes = true;
        // Flipping a bit changes the pixel whatever it held; writing a fixed colour could match
        // the old one and leave nothing to send.
        for (const Pixel& pixel : c.changed) page->at(pixel.x, pixel.y) ^= 0x40;
        present();
        EXPECT_EQ(output.updated, c.sent);
        EXPECT_EQ(output.sends, std::vector<std::size_t>{c.sent.size()}) << "one send, after the last update";
        EXPECT_FALSE(output.written_unlocked) << "an area was written after the first update";
        EXPECT_TRUE(surface_shows(output, [&](int x, int y) {
            return in_areas(c.sent, x, y) ? page_at(*page, 0, 0, c.scale)(x, y) : FakeOutput::garbage;
        }));
        EXPECT_EQ(presenter.frame_pixels, page->pixels) << "last_frame holds every changed pixel";
    }
}

TEST_F(PresenterTest, ChangedRowsAreSentWhereTheFullScreenSurfaceShowsThem)
{
    presenter.display_modes = {{1024, 768}};
    struct Case {
        std::uint16_t width, height;
        int scale;
        int changed_row;
        PixelArea sent;
    };
    // The centred page starts at (1024 - 640) / 2 = 192 and (768 - 240) / 2 = 264. The small page
    // becomes 640x400 and starts at 192 and (768 - 400) / 2 = 184, so its pixel (5, 3) lands at
    // 202, 190 as a block of 2 by 2.
    const Case cases[] = {
        {640, 240, 1, 10, {192 + 5, 264 + 10, 1, 1}},            // centred
        {320, 200, 2, 3, {192 + 2 * 5, 184 + 2 * 3, 2, 2}},  // doubled: each pixel a block
    };
    for (const Case& c : cases) {
        open_page(c.width, c.height);
        // The mode is stored directly, so the presentation goes full screen without a pending
        // request or a step through the cycle.
        window_mode = window_mode_nearest;
        present();
        page->at(5, c.changed_row) ^= 1;
        present();
        EXPECT_EQ(output.updated.back(), c.sent) << c.width << "x" << c.height;
        EXPECT_TRUE(surface_shows(output, page_at(*page, (1024 - c.width * c.scale) / 2,
                                                  (768 - c.height * c.scale) / 2, c.scale)));
    }
}

// The window at a chosen factor: each page pixel a block, and still only
// the changed pixels converted and sent, as their blocks.
TEST_F(PresenterTest, AtAWindowedFactorOnlyTheChangedPixelsAreSentAsBlocks)
{
    struct Case {
        int scale;
        std::vector<PixelArea> sent;  // for page pixels (3, 50) and (600, 60)
    };
    // Positions and sizes are both multiplied by the factor: at 3, page pixel (600, 60) becomes a
    // 3 by 3 block at (1800, 180).
    const Case cases[] = {{1, {{3, 50, 1, 1}, {600, 60, 1, 1}}},
                          {2, {{6, 100, 2, 2}, {1200, 120, 2, 2}}},
                          {3, {{9, 150, 3, 3}, {1800, 180, 3, 3}}},
                          {8, {{24, 400, 8, 8}, {4800, 480, 8, 8}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale);
        presenter = Presenter{};
        presenter.windowed_scale = c.scale;
        open_page(640, 240);
        present();
        ASSERT_EQ(output.opens.back(), (FakeOutput::Open{640 * c.scale, 240 * c.scale, false}));
        EXPECT_EQ(output.updated.back(), (PixelArea{0, 0, 640 * c.scale, 240 * c.scale}))
            << "a first frame is sent whole";
        EXPECT_TRUE(surface_shows(output, page_at(*page, 0, 0, c.scale)));
        output.scribble();
        output.updated.clear();
        page->at(3, 50) = 7;
        page->at(600, 60) = 9;
        present();
        EXPECT_EQ(output.updated, c.sent);
        EXPECT_TRUE(surface_shows(output, [&](int x, int y) {
            return in_areas(c.sent, x, y) ? page_at(*page, 0, 0, c.scale)(x, y) : FakeOutput::garbage;
        }));
    }
}

// A display that gives a smaller surface than asked for crops the picture
// around its centre: the blocks at the edges are cut short, a changed row
// included.
TEST_F(PresenterTest, ASurfaceSmallerThanAskedForShowsTheCentreWithBlocksCutAtItsEdges)
{
    // One side is short by an odd number in each run, so the rounding of the crop is checked both
    // across and down.
    for (const DisplayMode shortfall : {DisplayMode{4, 5}, DisplayMode{5, 4}}) {
        SCOPED_TRACE(testing::Message() << "short by " << shortfall.width << "x" << shortfall.height);
        presenter = Presenter{};
        presenter.windowed_scale = 3;
        output.shortfall = shortfall;
        open_page(640, 240);
        for (int x = 0; x < 640; ++x) page->at(x, 0) = static_cast<std::uint8_t>(x);
        present();
        // The division rounds towards zero, so a shortfall of 5 gives -2: two lines are lost on
        // the left or above and three on the right or below.
        const int offset_x = -shortfall.width / 2;
        const int offset_y = -shortfall.height / 2;
        EXPECT_TRUE(surface_shows(output, page_at(*page, offset_x, offset_y, 3)));
        for (int x = 0; x < 640; ++x) page->at(x, 0) = static_cast<std::uint8_t>(x + 1);
        // This pixel's block falls wholly outside the surface. With a shortfall of 4 by 5 its rows
        // start at 717 - 2 = 715, and the surface has rows 0 to 714; with 5 by 4 the same happens
        // to its columns. The presentation must cope with a changed pixel that has nothing to
        // show.
        page->at(639, 239) ^= 1;
        present();
        EXPECT_TRUE(surface_shows(output, page_at(*page, offset_x, offset_y, 3)));
    }
}

// The start-up page is taller than the program's: at the factor chosen for
// the program's page it could overrun the room, and takes a smaller one.
TEST_F(PresenterTest, AWindowedFactorIsLoweredForAPageThatWouldNotFitTheRoom)
{
    struct Case {
        std::uint16_t width, height;
        std::uint16_t mode;
        DisplayMode room;
        FakeOutput::Open opened;
    };
    // At factor 3 the 400 row text page would need 1200 rows, more than 1080, so it opens at 2 as
    // 1280x800. A room of 1919 is one column short of 1920 and also gives 2. A room smaller than
    // the page still gives 1, and a room of 0 by 0 sets no limit.
    const Case cases[] = {
        {640, 240, mode_graphics, {1920, 1080}, {1920, 720, false}},
        {80, 25, mode_text, {1920, 1080}, {1280, 800, false}},
        {640, 240, mode_graphics, {1919, 1080}, {1280, 480, false}},
        {640, 240, mode_graphics, {600, 200}, {640, 240, false}},
        {640, 240, mode_graphics, {0, 0}, {1920, 720, false}},
    };
    for (const Case& c : cases) {
        presenter = Presenter{};
        presenter.windowed_scale = 3;
        presenter.windowed_room = c.room;
        page = std::make_unique<Screen>(make_page(c.width, c.height, c.mode, nullptr));
        page_serial.fetch_add(1);
        present();
        EXPECT_EQ(output.opens.back(), c.opened) << c.room.width << "x" << c.room.height;
    }
}

TEST_F(PresenterTest, AltEnterLeavesTheWindowedFactorForFullScreenAndComesBackToIt)
{
    presenter.display_modes = {{1280, 1024}, {1024, 768}, {854, 480}};
    presenter.windowed_scale = 2;
    open_page(640, 240);
    present();
    alt_enter();
    EXPECT_EQ(output.opens.back(), (FakeOutput::Open{854, 480, true}));
    // Full screen ignores the windowed factor of 2: the page is at its own size, with borders of
    // (854 - 640) / 2 = 107 and (480 - 240) / 2 = 120.
    EXPECT_TRUE(surface_shows(output, page_at(*page, 107, 120)));
    alt_enter();
    // The first of these two presses goes on to the 4:3 mode, the second back to the window.
    alt_enter();
    EXPECT_EQ(window_mode.load(), window_mode_windowed);
    EXPECT_EQ(output.opens.back(), (FakeOutput::Open{1280, 480, false}));
    EXPECT_TRUE(surface_shows(output, page_at(*page, 0, 0, 2)));
}

TEST_F(PresenterTest, OneChangedPaletteEntryRedrawsTheWholeFrame)
{
    open_page(640, 240);
    present();
    output.scribble();  // so a partial redraw would show
    // No pixel of the page changes, so the presenter has to notice the palette by itself; any
    // pixel may use the changed entry, hence the whole redraw.
    page->palette[200] = 0xFF123456;
    present();
    EXPECT_EQ(output.updates, 2);
    EXPECT_EQ(output.at(200, 0), 0x123456u);
    EXPECT_TRUE(surface_shows(output, page_at(*page, 0, 0)));
}

TEST_F(PresenterTest, AReplacedPageIsDrawnWholeEvenWhenItsPixelsMatchTheLastFrame)
{
    open_page(640, 240);
    present();
    output.scribble();
    open_page(640, 240);  // same size, same pixels: only the replacement differs
    present();
    EXPECT_EQ(output.updates, 2);
    EXPECT_TRUE(surface_shows(output, page_at(*page, 0, 0)));
}

TEST_F(PresenterTest, FullScreenCentresA640By240PageWithoutDoublingOnBlack)
{
    presenter.display_modes = {{1024, 768}};
    open_page(640, 240);
    present();
    alt_enter();
    EXPECT_EQ(window_mode.load(), window_mode_nearest);
    EXPECT_EQ(output.opens.back(), (FakeOutput::Open{1024, 768, true}));
    EXPECT_EQ(output.pointer_shown, std::vector<bool>{false});
    EXPECT_TRUE(surface_shows(output, page_at(*page, 192, 264)));
}

TEST_F(PresenterTest, AReplacedPageInFullScreenClearsTheBorderLeftByTheOldOne)
{
    presenter.display_modes = {{1024, 768}};
    page = std::make_unique<Screen>(make_page(80, 25, mode_text, nullptr));
    present();
    alt_enter();
    output.scribble();
    // The text page filled rows 184 to 583 and the new page covers 264 to 503, so the rows between
    // would keep the old picture unless the border is cleared.
    open_page(640, 240);
    present();
    EXPECT_EQ(output.opens.size(), 2u) << "same display mode: the surface stays";
    EXPECT_TRUE(surface_shows(output, page_at(*page, 192, 264)));
}

TEST_F(PresenterTest, SmallPagesAreDoubledInFullScreen)
{
    presenter.display_modes = {{800, 600}, {640, 480}};
    open_page(320, 200);
    // The request is pending before anything was shown, so the first surface opened is already the
    // full-screen one.
    full_screen_requests = 1;
    present();
    EXPECT_EQ(output.opens.back(), (FakeOutput::Open{640, 480, true}));
    // The doubled page is 640x400, which fills the width and leaves (480 - 400) / 2 = 40 black
    // rows above.
    EXPECT_TRUE(surface_shows(output, page_at(*page, 0, 40, 2)));
}

TEST_F(PresenterTest, SmallPagesAreNotDoubledInAWindow)
{
    open_page(320, 200);
    present();
    EXPECT_EQ(output.opens.back(), (FakeOutput::Open{320, 200, false}));
    EXPECT_TRUE(surface_shows(output, page_at(*page, 0, 0)));
}

TEST_F(PresenterTest, AltEnterCyclesWindowedNearestFourThreeAndBack)
{
    // 854x480 fits 640x240 best; 1024x768 is the best 4:3 mode.
    presenter.display_modes = {{1280, 1024}, {1024, 768}, {854, 480}};
    open_page(640, 240);
    present();
    alt_enter();
    EXPECT_EQ(window_mode.load(), window_mode_nearest);
    EXPECT_EQ(output.opens.back(), (FakeOutput::Open{854, 480, true}));
    alt_enter();
    EXPECT_EQ(window_mode.load(), window_mode_four_three);
    EXPECT_EQ(output.opens.back(), (FakeOutput::Open{1024, 768, true}));
    EXPECT_TRUE(surface_shows(output, page_at(*page, 192, 264)));
    alt_enter();
    EXPECT_EQ(window_mode.load(), window_mode_windowed);
    EXPECT_EQ(output.opens.back(), (FakeOutput::Open{640, 240, false}));
    EXPECT_TRUE(surface_shows(output, page_at(*page, 0, 0)));
    // The pointer changes twice in three steps: going from one full-screen mode to the other does
    // not hide it again.
    EXPECT_EQ(output.pointer_shown, (std::vector<bool>{false, true}));
    EXPECT_EQ(full_screen_requests.load(), 0);
}

TEST_F(PresenterTest, WhenTheNearestModeIsFourThreeTheCycleSkipsTheSecondStep)
{
    // 800x600 has the smaller excess, 160 + 360 = 520 against 640 + 480 = 1120, and is also the
    // 4:3 choice, so a second step would show the same picture.
    presenter.display_modes = {{1280, 720}, {800, 600}};
    open_page(640, 240);
    alt_enter();
    EXPECT_EQ(window_mode.load(), window_mode_nearest);
    EXPECT_EQ(output.opens.back(), (FakeOutput::Open{800, 600, true}));
    alt_enter();
    EXPECT_EQ(window_mode.load(), window_mode_windowed);
}

TEST_F(PresenterTest, WithoutAUsableDisplayModeTheWindowStaysAndTheRequestIsUsedUp)
{
    presenter.display_modes = {{600, 800}, {512, 384}};  // too narrow
    open_page(640, 240);
    alt_enter();
    EXPECT_EQ(window_mode.load(), window_mode_windowed);
    // The request must be used up even though nothing changed; left pending, it would be tried
    // again at the next presentation.
    EXPECT_EQ(full_screen_requests.load(), 0);
    EXPECT_TRUE(output.pointer_shown.empty());
    EXPECT_EQ(output.opens.size(), 1u);
}

TEST_F(PresenterTest, EachPresentationActsOnOneRequest)
{
    presenter.display_modes = {{1024, 768}, {854, 480}};
    open_page(640, 240);
    // Two presses arrive between two presentations. Neither is lost and they are not merged: the
    // first presentation takes one step and leaves one request for the next.
    full_screen_requests = 2;
    present();
    EXPECT_EQ(window_mode.load(), window_mode_nearest);
    EXPECT_EQ(full_screen_requests.load(), 1);
    present();
    EXPECT_EQ(window_mode.load(), window_mode_four_three);
    EXPECT_EQ(full_screen_requests.load(), 0);
}

TEST_F(PresenterTest, AFullScreenTheDisplayRefusesFallsBackToTheWindow)
{
    presenter.display_modes = {{1024, 768}};
    output.refuse_full_screen = true;
    open_page(640, 240);
    alt_enter();
    EXPECT_EQ(window_mode.load(), window_mode_windowed);
    EXPECT_EQ(output.opens.back(), (FakeOutput::Open{640, 240, false}));
    // The pointer hidden for the attempt has to come back when the window does, or the user would
    // be left without one.
    EXPECT_EQ(output.pointer_shown, (std::vector<bool>{false, true}));
    EXPECT_TRUE(surface_shows(output, page_at(*page, 0, 0)));
}

TEST_F(PresenterTest, ChannelsAreRearrangedForASurfaceInAnotherOrder)
{
    // The masks are set before the first presentation; open_surface keeps them, and the presenter
    // has to convert the palette by them.
    output.format.red_mask = 0x000000FF;
    output.format.green_mask = 0x0000FF00;
    output.format.blue_mask = 0x00FF0000;
    open_page(640, 240);
    present();
    EXPECT_EQ(output.at(6, 0), 0x0055AAu) << "brown AA5500 with red and blue swapped";
    EXPECT_TRUE(surface_shows(output, [&](int x, int y) {
        const std::uint32_t rgb = page->palette[page->at(x, y)];
        // Red and blue trade places and green stays: 0xAA5500 becomes 0x0055AA.
        return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
    }));
}

TEST_F(PresenterTest, TheMainThreadPresentsOnlyWhatWasHandedOver)
{
    open_page(640, 240);
    present_offered_frame(presenter, share, output);
    EXPECT_TRUE(output.opens.empty()) << "nothing was handed over yet";
    presentation_offer(share, *page);
    // A copy is needed because page_at reads its page when the surface is checked, and the live
    // page has changed by then.
    const Screen handed_over = *page;
    page->at(5, 5) = 200;  // drawn after the hand-over: not for the window yet
    present_offered_frame(presenter, share, output);
    EXPECT_TRUE(surface_shows(output, page_at(handed_over, 0, 0)));
    EXPECT_EQ(output.updates, 1);
    EXPECT_FALSE(present_offered_frame(presenter, share, output)) << "nothing new was offered";
    EXPECT_EQ(output.updates, 1);
    presentation_offer(share, *page);
    present_offered_frame(presenter, share, output);
    EXPECT_TRUE(surface_shows(output, page_at(*page, 0, 0)));
}

// The application thread shows its page, or the frame it handed over,
// itself where the surface fits it as it is, just as the main thread would
// have; it never opens a surface nor acts on Alt+Enter.
TEST_F(PresenterTest, TheApplicationShowsItsPageItselfOnlyWhereTheSurfaceFitsIt)
{
    output.any_thread = true;
    open_page(640, 240);
    presentation_offer(share, *page);
    // The application thread may not open a surface, so both direct calls must decline until the
    // main thread has presented once.
    EXPECT_FALSE(present_page_as_is(presenter, share, output, *page, Sending::at_once)) << "no surface yet";
    EXPECT_FALSE(present_offered_frame_as_is(presenter, share, output));
    present_offered_frame(presenter, share, output);

    page->at(5, 5) = 200;
    page->at(7, 100) = 201;
    presentation_offer(share, *page);
    EXPECT_TRUE(present_offered_frame_as_is(presenter, share, output));
    EXPECT_TRUE(surface_shows(output, page_at(*page, 0, 0)));
    // Two pixels changed, and the areas go from top to bottom, so the last one is the pixel in row
    // 100.
    EXPECT_EQ(output.updated.back(), (PixelArea{7, 100, 1, 1})) << "only the changed pixels, as the main thread";
    EXPECT_FALSE(presentation_waiting(share));

    page->at(3, 50) = 202;
    presentation_offer(share, *page);  // older than the page shown next
    page->at(3, 60) = 203;
    EXPECT_TRUE(present_page_as_is(presenter, share, output, *page, Sending::at_once));
    EXPECT_TRUE(surface_shows(output, page_at(*page, 0, 0)));
    // The waiting offer held the pixel at row 50 but not the one at row 60. The page itself has
    // both, so showing it makes the offer out of date, and it is dropped and counted as skipped.
    EXPECT_EQ(output.updated.back(), (PixelArea{3, 60, 1, 1}));
    EXPECT_FALSE(presentation_waiting(share)) << "the older frame was dropped";
    EXPECT_EQ(share.skipped.load(), 1u);
    EXPECT_EQ(output.opens.size(), 1u);

    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // The cases build on each other: the small page opened by the third is still there when the
    // fourth sets factor 2. Only any_thread is put back after each one.
    const std::vector<Case> left_to_the_owner = {
        {"an output only its owner may update", [this] { output.any_thread = false; }},
        {"Alt+Enter pending (no full screen here: it is used up)", [this] { full_screen_requests = 1; }},
        {"a page of another size", [this] { open_page(320, 200); }},
        {"another windowed factor", [this] { presenter.windowed_scale = 2; }},
    };
    for (const Case& c : left_to_the_owner) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // Adding 1 makes sure the page differs from the last picture, so an unchanged updates
        // count below means that the call declined, not that there was nothing to draw.
        page->at(9, 9) = static_cast<std::uint8_t>(page->at(9, 9) + 1);
        presentation_offer(share, *page);
        const int updates = output.updates;
        EXPECT_FALSE(present_page_as_is(presenter, share, output, *page, Sending::at_once));
        EXPECT_FALSE(present_offered_frame_as_is(presenter, share, output));
        EXPECT_TRUE(presentation_waiting(share)) << "the frame stays for the main thread";
        EXPECT_EQ(output.updates, updates);
        // The main thread shows it, and may change the window for it.
        present_offered_frame(presenter, share, output);
        // Passing the current factor keeps this right for the last case, where the main thread has
        // to reopen the window at 2.
        EXPECT_TRUE(surface_shows(output, page_at(*page, 0, 0, presenter.windowed_scale)));
        EXPECT_EQ(full_screen_requests.load(), 0);
        output.any_thread = true;
    }
}

// The application thread may hold its page's updates back and send them
// as it pauses; whatever sends next, on either thread, takes them along.
TEST_F(PresenterTest, HeldUpdatesGoOutWithTheNextSend)
{
    output.any_thread = true;
    int frames_shown = 0;
    // The presenter calls this when a frame has been sent, not when it is drawn, which the held
    // presentation below makes visible.
    presenter.frame_shown = [&frames_shown] { ++frames_shown; };
    open_page(640, 240);
    presentation_offer(share, *page);
    present_offered_frame(presenter, share, output);
    const std::size_t sends = output.sends.size();
    // The first frame from the main thread has already been counted, so the count starts again
    // here.
    frames_shown = 0;

    page->at(5, 5) = 200;
    EXPECT_TRUE(present_page_as_is(presenter, share, output, *page, Sending::held));
    EXPECT_TRUE(surface_shows(output, page_at(*page, 0, 0))) << "drawn at once";
    EXPECT_EQ(output.sends.size(), sends) << "but not sent";
    EXPECT_EQ(frames_shown, 0);
    present_held_updates(presenter, output);
    ASSERT_EQ(output.sends.size(), sends + 1);
    // The total at the send covers all updates so far, so the held one is included.
    EXPECT_EQ(output.sends.back(), output.updated.size());
    EXPECT_EQ(frames_shown, 1);
    present_held_updates(presenter, output);
    EXPECT_EQ(output.sends.size(), sends + 1) << "nothing held any more";

    // Held, then a frame the main thread shows: its send carries both.
    page->at(6, 6) = 201;
    present_page_as_is(presenter, share, output, *page, Sending::held);
    const std::size_t updates_held = output.updated.size();
    page->at(7, 7) = 202;
    presentation_offer(share, *page);
    present_offered_frame(presenter, share, output);
    // One send came from present_held_updates and one from the main thread's frame. The held
    // update needed none of its own.
    ASSERT_EQ(output.sends.size(), sends + 2);
    EXPECT_GT(output.sends.back(), updates_held);
    present_held_updates(presenter, output);
    EXPECT_EQ(output.sends.size(), sends + 2);
    // The held drawing and the frame that carried it count as one shown frame, since they went out
    // in one send.
    EXPECT_EQ(frames_shown, 2);
}

TEST_F(PresenterTest, AFrameOfANewPageIsDrawnWhole)
{
    open_page(640, 240);
    presentation_offer(share, *page);
    present_offered_frame(presenter, share, output);
    open_page(640, 240);  // the same pixels, but a new page
    presentation_offer(share, *page);
    // Without the scribble the old picture would already match, and a frame that was skipped or
    // drawn in part would go unnoticed.
    output.scribble();
    present_offered_frame(presenter, share, output);
    EXPECT_TRUE(surface_shows(output, page_at(*page, 0, 0)));
}

TEST_F(PresenterTest, AltEnterActsWithoutANewFrame)
{
    presenter.display_modes = {{1024, 768}};
    open_page(640, 240);
    presentation_offer(share, *page);
    present_offered_frame(presenter, share, output);
    full_screen_requests = 1;
    // No offer is waiting here, so the new surface is filled from the picture the presenter keeps
    // of the last frame.
    present_full_screen_change(presenter, share, output);
    EXPECT_EQ(output.opens.back(), (FakeOutput::Open{1024, 768, true}));
    EXPECT_TRUE(surface_shows(output, page_at(*page, 192, 264)));
    EXPECT_EQ(full_screen_requests.load(), 0);
}

// The window shows the page itself while the application waits (the
// hand-over); a frame handed over before it is older and must never come
// after it, nor may a redraw bring back a frame the window no longer shows.
TEST_F(PresenterTest, NothingOlderThanThePagePresentedLastIsShownAgain)
{
    presenter.display_modes = {{1024, 768}};
    open_page(640, 240);
    // The blank frame differs from the page nearly everywhere, so an old frame coming back would
    // show in the surface check.
    const Screen blank = make_page(640, 240, mode_graphics, nullptr);
    presentation_offer(share, blank);
    present_offered_frame(presenter, share, output);
    presentation_offer(share, blank);  // still waiting when the page is shown
    present_page(presenter, share, output, *page);
    EXPECT_FALSE(present_offered_frame(presenter, share, output)) << "the waiting frame was older than the page";
    EXPECT_EQ(share.skipped.load(), 1u);
    EXPECT_TRUE(surface_shows(output, page_at(*page, 0, 0)));
    full_screen_requests = 1;
    present_full_screen_change(presenter, share, output);
    // The redraw must start from the page shown last, not from the last frame taken out of the
    // share, which was the blank one.
    EXPECT_TRUE(surface_shows(output, page_at(*page, 192, 264))) << "Alt+Enter shows what the window showed";
}

TEST_F(PresenterTest, AFrameReplacedBeforeItWasTakenCountsAsSkippedAndTheNewestIsShown)
{
    open_page(640, 240);
    presentation_offer(share, *page);
    EXPECT_TRUE(presentation_waiting(share));
    page->at(1, 1) = 77;
    presentation_offer(share, *page);
    EXPECT_TRUE(present_offered_frame(presenter, share, output));
    EXPECT_FALSE(presentation_waiting(share));
    EXPECT_EQ(share.skipped.load(), 1u);
    // The value is the number of the newest offer taken, not a count of frames: one frame was
    // shown, and it was offer 2.
    EXPECT_EQ(presenter.offers_taken, 2u);
    EXPECT_TRUE(surface_shows(output, page_at(*page, 0, 0)));
}

// The main thread compares a frame with last_frame only in the rows the
// offers since changed: a row of last_frame no offer changed is neither
// compared nor sent, until a presentation of the page itself compares all.
TEST_F(PresenterTest, AnOfferedFrameIsComparedOnlyInTheRowsTheOffersSinceChanged)
{
    open_page(640, 240);
    presentation_offer(share, *page);
    present_offered_frame(presenter, share, output);
    // Row 100 of the kept picture now differs from the page, but no offer lists that row as
    // changed, so taking offers cannot find it.
    presenter.frame_pixels[100 * 640 + 5] ^= 1;  // not the page's: only a full comparison finds it
    page->at(5, 10) ^= 1;
    presentation_offer(share, *page);
    present_offered_frame(presenter, share, output);
    EXPECT_EQ(output.updated.back(), (PixelArea{5, 10, 1, 1}));
    // Presenting the page itself compares all rows. It finds pixel (5, 100), sends it and puts the
    // kept picture right.
    present();
    EXPECT_EQ(output.updated.back(), (PixelArea{5, 100, 1, 1}));
}

// The same frames presented by taking the offers, which compares only the
// rows the offers changed, and by presenting the page itself, which compares
// all: the same rows go to the window in the same bands.
TEST_F(PresenterTest, OfferedFramesAreSentAsThePageItselfWouldBe)
{
    // offer hands the page over without showing it; the other steps end with both presenters
    // having shown the same picture, so they can be compared.
    enum class Step { offer, show, show_page, alt_enter, new_page };
    struct Action {
        std::vector<int> rows_drawn;  // each drawn twice comes back as it was
        Step step;
    };
    struct Case {
        const char* name;
        std::vector<Action> actions;
    };
    // The two long cases sit on either side of what the share remembers, eight offers. One shows
    // the tenth offer since the last frame, so all rows must be compared; the other shows the
    // eighth, where the remembered rows still suffice.
    const Case cases[] = {
        {"a few rows each frame",
         {{{20, 25}, Step::show}, {{100}, Step::show}, {{}, Step::show}, {{0, 239}, Step::show},
          {{20, 21, 29, 34, 53, 220, 229}, Step::show}}},
        {"skipped offers bring their rows",
         {{{10}, Step::offer}, {{200}, Step::offer}, {{30}, Step::show}, {{31}, Step::offer}, {{}, Step::show}}},
        {"a row drawn back while its frame was skipped",
         {{{10, 40}, Step::offer}, {{10}, Step::show}, {{50}, Step::offer}, {{50}, Step::show}}},
        {"the page presented itself between frames",
         {{{10}, Step::show}, {{50}, Step::show_page}, {{60}, Step::show}, {{70}, Step::offer},
          {{}, Step::show_page}, {{80}, Step::show}}},
        {"a row drawn back after the page presented itself",
         {{{10}, Step::show}, {{50}, Step::show_page}, {{50}, Step::show}}},
        {"more offers skipped than remembered",
         {{{5}, Step::show}, {{6}, Step::offer}, {{7}, Step::offer}, {{8}, Step::offer}, {{9}, Step::offer},
          {{10}, Step::offer}, {{11}, Step::offer}, {{12}, Step::offer}, {{13}, Step::offer}, {{14}, Step::offer},
          {{15}, Step::show}, {{16}, Step::show}}},
        {"as many offers as are remembered",
         {{{5}, Step::show}, {{6}, Step::offer}, {{7}, Step::offer}, {{8}, Step::offer}, {{9}, Step::offer},
          {{10}, Step::offer}, {{11}, Step::offer}, {{12}, Step::offer}, {{120}, Step::show}}},
        {"Alt+Enter between frames", {{{10}, Step::show}, {{}, Step::alt_enter}, {{11, 90}, Step::show}}},
        {"a new page between frames", {{{10}, Step::show}, {{12}, Step::new_page}, {{13}, Step::show}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // `presenter` takes the offers; `by_page` presents the page itself.
        presenter = Presenter{};
        output = FakeOutput{};
        window_mode = window_mode_windowed;
        // The second presenter has a share of its own, since a request used up or an offer dropped
        // by one presenter would otherwise affect the other.
        PresentationShare page_share;
        Presenter by_page;
        FakeOutput page_output;
        presenter.display_modes = by_page.display_modes = {{1024, 768}};
        open_page(640, 240);
        presentation_offer(share, *page);
        present_offered_frame(presenter, share, output);
        present_page(by_page, page_share, page_output, *page);
        for (const Action& action : c.actions) {
            // Row 10 flips the pixel in column 30, and always the same one, so drawing a row a
            // second time restores it. That gives a row listed as changed whose pixels are in fact
            // equal.
            for (int row : action.rows_drawn) page->at(row * 3 % 640, row) ^= 0x40;
            switch (action.step) {
            // continue skips the comparisons below: the other presenter has not seen this drawing,
            // and nothing was shown on either side.
            case Step::offer: presentation_offer(share, *page); continue;
            case Step::show:
                presentation_offer(share, *page);
                present_offered_frame(presenter, share, output);
                present_page(by_page, page_share, page_output, *page);
                break;
            case Step::show_page:
                // The page goes through the first presenter's own share, so an offer still waiting
                // there is dropped as older than the page.
                present();
                present_page(by_page, page_share, page_output, *page);
                break;
            case Step::alt_enter:
                full_screen_requests = 1;
                page_share.full_screen_requests = 1;
                present_full_screen_change(presenter, share, output);
                present_full_screen_change(by_page, page_share, page_output);
                break;
            case Step::new_page:
                // The serials are raised without calling open_page, so the rows drawn so far stay
                // and the new serial alone must force a whole redraw.
                page_serial.fetch_add(1);
                page_share.page_serial.fetch_add(1);
                presentation_offer(share, *page);
                present_offered_frame(presenter, share, output);
                present_page(by_page, page_share, page_output, *page);
                break;
            }
            // The lists hold all updates since the case began, so this compares their order and
            // sizes as well as the last one. The checks are fatal because one difference would
            // repeat in all later steps.
            ASSERT_EQ(output.updated, page_output.updated);
            ASSERT_EQ(output.surface, page_output.surface);
            ASSERT_EQ(presenter.frame_pixels, by_page.frame_pixels);
        }
    }
}

TEST_F(PresenterTest, ARefitAfterADisplayChangeReopensTheSurfaceAndDrawsTheLastPictureWhole)
{
    presenter.display_modes = {{1024, 768}};
    open_page(640, 240);
    present();
    alt_enter();
    ASSERT_EQ(output.opens.back(), (FakeOutput::Open{1024, 768, true}));
    output.scribble();
    const int updates = output.updates;
    // The new list replaces the old modes, and 1024x768 is no longer in it. No page is passed, so
    // the picture comes from the presenter, centred at (800 - 640) / 2 = 80 and (600 - 240) / 2 =
    // 180.
    present_refitted(presenter, share, output, {{800, 600}});
    EXPECT_EQ(output.opens.back(), (FakeOutput::Open{800, 600, true}));
    EXPECT_EQ(output.updates, updates + 1);
    EXPECT_EQ(output.updated.back(), (PixelArea{0, 0, 800, 600}));
    EXPECT_TRUE(surface_shows(output, page_at(*page, 80, 180)));
    EXPECT_EQ(window_mode.load(), window_mode_nearest);
}

TEST_F(PresenterTest, ARefitOfTheWindowReopensItAtTheSameSize)
{
    open_page(640, 240);
    present();
    output.scribble();
    present_refitted(presenter, share, output, {{1920, 1080}});
    // The second open is needed although the size is the same, because the scribbled surface must
    // be replaced and drawn whole.
    EXPECT_EQ(output.opens, (std::vector<FakeOutput::Open>{{640, 240, false}, {640, 240, false}}));
    EXPECT_TRUE(surface_shows(output, page_at(*page, 0, 0)));
    EXPECT_EQ(presenter.display_modes, (std::vector<DisplayMode>{{1920, 1080}}));
}

TEST_F(PresenterTest, WindowModeCanBeSetDirectlyAndRestored)
{
    presenter.display_modes = {{1024, 768}};
    open_page(640, 240);
    alt_enter();
    // The mode is set at once, without a request and without going through the 4:3 step, and the
    // page is handed in to be drawn on the new surface.
    present_in_window_mode(presenter, share, output, window_mode_windowed, page.get());
    EXPECT_EQ(output.opens.back(), (FakeOutput::Open{640, 240, false}));
    EXPECT_EQ(window_mode.load(), window_mode_windowed);
    present_in_window_mode(presenter, share, output, window_mode_nearest, page.get());
    EXPECT_EQ(output.opens.back(), (FakeOutput::Open{1024, 768, true}));
    EXPECT_EQ(output.pointer_shown, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(surface_shows(output, page_at(*page, 192, 264)));
}

}  // namespace
