// The frames handed over from the application to the main thread: an offer
// copies only the rows changed since the slot it fills was filled last, and
// every frame taken must still be the page exactly as it was offered.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "presentation/presentation_share.h"

namespace {

Screen patterned_page(std::uint16_t width, std::uint16_t height, std::uint16_t mode = mode_graphics)
{
    Screen page = make_page(width, height, mode, nullptr);
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) page.at(x, y) = static_cast<std::uint8_t>((x + 3 * y) & 255);
    }
    return page;
}

// The application offering its page and the main thread taking the frames.
struct Handover {
    PresentationShare share;
    std::unique_ptr<Screen> page = std::make_unique<Screen>(patterned_page(640, 240));
    FrameCopy taken;
    std::uint64_t offer_taken = 0;
    std::uint8_t stroke = 0;

    // Draws into `rows`, each drawing in colours not used before.
    void draw(std::initializer_list<int> rows)
    {
        ++stroke;
        for (int row : rows) page->at((row * 7 + stroke) % page->width, row) = stroke;
    }
    void offer() { presentation_offer(share, *page); }
    void open(Screen opened)
    {
        page = std::make_unique<Screen>(std::move(opened));
        share.page_serial.fetch_add(1);
    }
    // Takes the waiting frame, which must be the page as it is now.
    ::testing::AssertionResult takes_the_page()
    {
        if (!presentation_take(share, taken, offer_taken)) return ::testing::AssertionFailure() << "nothing offered";
        if (taken.offer != share.offers.load()) return ::testing::AssertionFailure() << "not the newest offer";
        if (taken.width != page->width || taken.height != page->height || taken.mode != page->mode) {
            return ::testing::AssertionFailure() << "size " << taken.width << "x" << taken.height << " mode "
                                                 << taken.mode;
        }
        if (taken.page_serial != share.page_serial.load()) return ::testing::AssertionFailure() << "old serial";
        if (taken.palette != page->palette) return ::testing::AssertionFailure() << "another palette";
        if (taken.pixels.size() != page->pixels.size()) return ::testing::AssertionFailure() << "another pixel count";
        for (int y = 0; y < page->height; ++y) {
            for (int x = 0; x < page->width; ++x) {
                const std::uint8_t pixel = taken.pixels[static_cast<std::size_t>(y) * page->width + x];
                if (pixel != page->at(x, y)) {
                    return ::testing::AssertionFailure() << "first wrong pixel at (" << x << ", " << y << ")";
                }
            }
        }
        return ::testing::AssertionSuccess();
    }
};

TEST(FrameHandover, EachFrameTakenIsThePageWhenAFewRowsChangeBetweenOffers)
{
    Handover h;
    for (int frame = 0; frame < 24; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        h.draw({(frame * 37) % 240, 100, 239 - frame});
        if (frame == 10) h.page->palette[7] = 0xFF102030;
        h.offer();
        EXPECT_TRUE(h.takes_the_page());
    }
}

// An offer replaced before it was taken still brought its rows: the frame
// filled later over an older one must have them too.
TEST(FrameHandover, AFrameTakenAfterSkippedOffersHasTheRowsOfEverySkippedOne)
{
    Handover h;
    int row = 0;
    for (int round = 0; round < 12; ++round) {
        const int skipped = 1 + round % 4;
        for (int offer = 0; offer <= skipped; ++offer) {
            h.draw({row});
            row = (row + 13) % 240;
            h.offer();
        }
        EXPECT_TRUE(h.takes_the_page()) << "round " << round;
    }
    EXPECT_GT(h.share.skipped.load(), 0u);
}

TEST(FrameHandover, AFrameOfANewPageOrOfAnotherSizeIsThePage)
{
    struct Case {
        const char* name;
        Screen opened;
        bool new_serial;
    };
    Case cases[] = {
        {"a new page of the same size", patterned_page(640, 240), true},
        {"a new page, blank", make_page(640, 240, mode_graphics, nullptr), true},
        {"a wider page of as many pixels, the serial left alone", patterned_page(1280, 120), false},
        {"a smaller page", patterned_page(320, 200), true},
        {"the text page", make_page(80, 25, mode_text, nullptr), true},
        {"a graphics page of the text page's size", patterned_page(640, 400), false},
        {"a page taller than the rows told apart", patterned_page(64, 600), true},
        {"the card's page again", patterned_page(640, 240), true},
    };
    Handover h;
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every slot has held a frame of the page before.
        for (int frame = 0; frame < 4; ++frame) {
            h.draw({frame * 5, 20});
            h.offer();
            ASSERT_TRUE(h.takes_the_page());
        }
        const std::uint32_t serial = h.share.page_serial.load();
        h.open(std::move(c.opened));
        if (!c.new_serial) h.share.page_serial.store(serial);
        for (int frame = 0; frame < 4; ++frame) {
            h.offer();
            EXPECT_TRUE(h.takes_the_page()) << "frame " << frame;
            h.draw({frame * 5, 20 + frame});
        }
    }
}

// The main thread holds on to one frame while more offers go by than the
// rows they changed are remembered for; when that frame comes back to be
// filled, the rows changed right after it must still be brought over.
TEST(FrameHandover, AFrameFilledAgainAfterMoreOffersThanAreRememberedIsThePage)
{
    for (std::uint64_t offers_between : {offers_remembered, 3 * offers_remembered}) {
        SCOPED_TRACE(testing::Message() << offers_between << " offers between");
        Handover h;
        h.offer();
        ASSERT_TRUE(h.takes_the_page());  // the main thread keeps this frame
        h.draw({50});                     // changed only once, right after it
        for (std::uint64_t offer = 0; offer < offers_between; ++offer) {
            h.draw({200});
            h.offer();
        }
        ASSERT_TRUE(h.takes_the_page());  // hands the old frame back
        for (int offer = 0; offer < 4; ++offer) {
            h.offer();  // one of these fills the old frame
            EXPECT_TRUE(h.takes_the_page()) << "offer " << offer << " after";
        }
    }
}

// What the main thread is given instead of a frame goes into the slots:
// an empty frame must be filled whole.
TEST(FrameHandover, AnEmptyFrameGivenInExchangeIsFilledWhole)
{
    Handover h;
    h.offer();
    ASSERT_TRUE(h.takes_the_page());
    h.taken = FrameCopy{};
    for (int offer = 0; offer < 4; ++offer) {
        h.draw({offer});
        h.offer();
        EXPECT_TRUE(h.takes_the_page()) << "offer " << offer;
    }
}

// The page of offer number `offer` of the test below, drawn over the page
// of the offer before: each offer draws its number into two rows.
void draw_offer(Screen& page, std::uint64_t offer)
{
    const auto colour = static_cast<std::uint8_t>(offer);
    for (int row : {static_cast<int>(offer * 37 % 240), static_cast<int>(offer * 11 % 240)}) {
        page.at(static_cast<int>(offer % 640), row) = colour;
        page.at(639 - static_cast<int>(offer % 640), row) = colour;
    }
}

// The application offering at full speed, the main thread taking as fast as
// it can on a thread of its own: every frame taken is the page of its offer.
TEST(FrameHandover, FramesOfAFewRowsHandedOverAtFullSpeedArriveAsOffered)
{
    constexpr std::uint64_t offers = 600;
    PresentationShare share;
    std::thread application([&share] {
        Screen page = patterned_page(640, 240);
        for (std::uint64_t offer = 1; offer <= offers; ++offer) {
            draw_offer(page, offer);
            presentation_offer(share, page);
        }
    });
    Screen expected = patterned_page(640, 240);
    FrameCopy taken;
    std::uint64_t offer_taken = 0;
    std::uint64_t drawn = 0;
    int frames_taken = 0;
    int frames_wrong = 0;
    while (offer_taken < offers) {
        if (!presentation_take(share, taken, offer_taken)) {
            std::this_thread::yield();
            continue;
        }
        while (drawn < offer_taken) draw_offer(expected, ++drawn);
        ++frames_taken;
        if (taken.pixels != expected.pixels) ++frames_wrong;
    }
    application.join();
    EXPECT_GT(frames_taken, 0);
    EXPECT_EQ(frames_wrong, 0);
}

TEST(ChangedRowsSince, AreTheRowsOfTheOffersAfterItWhileTheyAreRemembered)
{
    OfferChanges changes{};
    for (std::uint64_t offer = 11; offer <= 18; ++offer) {
        changes[offer % offers_remembered] = {};
        changes[offer % offers_remembered].add(static_cast<int>(offer));
    }
    const ChangedRows since_15 = rows_changed_since(changes, 15, 18);
    EXPECT_FALSE(since_15.every_row);
    for (int row = 0; row < 300; ++row) EXPECT_EQ(since_15.has(row), row >= 16 && row <= 18) << "row " << row;
    EXPECT_FALSE(rows_changed_since(changes, 10, 18).every_row) << "offers 11 to 18 are remembered";
    EXPECT_TRUE(rows_changed_since(changes, 9, 18).every_row) << "offer 10 is forgotten";
    EXPECT_TRUE(rows_changed_since(changes, 0, 18).every_row) << "no offer";
    EXPECT_TRUE(rows_changed_since(changes, 18, 18).every_row) << "not an earlier offer";
}

}  // namespace
