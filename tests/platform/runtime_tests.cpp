// The lifecycle at statement boundaries (error dialogs, Pause, stop) and the
// page hand-overs between the application thread and a stand-in main thread.

#include <gtest/gtest.h>

#include <thread>

#include "errors/error_state.h"
#include "platform/runtime.h"
#include "screen/presenter.h"
#include "screen/palette.h"

namespace {

using namespace std::chrono_literals;

struct Asked {
    std::string body;
    std::string caption;
};

// A statement check run on a thread of its own, so that the test can see it
// asleep and then wake it as the main thread would.
struct CheckInBackground {
    std::atomic<bool> returned{false};
    std::atomic<bool> stopped{false};
    std::thread thread;

    explicit CheckInBackground(const std::function<void()>& check)
        : thread([this, check] {
              try {
                  check();
                  returned = true;
              } catch (const ProgramStop&) {
                  stopped = true;
              }
          })
    {
    }
    ~CheckInBackground()
    {
        if (thread.joinable()) thread.join();
    }
    bool still_asleep_after(std::chrono::milliseconds time)
    {
        std::this_thread::sleep_for(time);
        return !returned && !stopped;
    }
    void join() { thread.join(); }
};

// A runtime whose sleeps are counted and whose dialogs answer as told.
struct RuntimeTest : ::testing::Test {
    Runtime runtime;
    std::vector<std::uint32_t> sleeps;
    std::vector<Asked> asked;
    DialogAnswer answer = DialogAnswer::yes;

    RuntimeTest()
    {
        runtime.hooks.sleep = [this](std::uint32_t ms) { sleeps.push_back(ms); };
        runtime.hooks.ask_yes_no = [this](const std::string& body, const std::string& caption) {
            asked.push_back({body, caption});
            return answer;
        };
    }
    bool finished() const { return (runtime.lifecycle.threads_finished.load() & finished_application) != 0; }
};

TEST_F(RuntimeTest, WithNothingToDoTheCheckClearsTheFlagAndReturns)
{
    runtime.lifecycle.event_pending = true;
    statement_check(runtime, 10);
    EXPECT_FALSE(runtime.lifecycle.event_pending.load());
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(sleeps.empty());
}

TEST_F(RuntimeTest, YesShowsTheExactTextsClearsTheErrorAndGoesOn)
{
    raise_error(runtime.errors, error_code::file_not_found);
    statement_check(runtime, 120);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].body, "Line:120\nFile not found\nContinue?");
    EXPECT_EQ(asked[0].caption, "Unhandled Error #53");
    EXPECT_FALSE(error_pending(runtime.errors));
    EXPECT_EQ(runtime.errors.error_statement, 120u);
    EXPECT_FALSE(runtime.lifecycle.program_ended.load());
}

TEST_F(RuntimeTest, ADialogThatCannotBeShownActsAsYes)
{
    answer = DialogAnswer::not_shown;
    raise_error(runtime.errors, 77);
    statement_check(runtime, 3);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].body, "Line:3\nUnprintable error\nContinue?");
    EXPECT_EQ(asked[0].caption, "Unhandled Error #77");
    EXPECT_FALSE(error_pending(runtime.errors));
    EXPECT_FALSE(runtime.lifecycle.program_ended.load());
}

TEST_F(RuntimeTest, NoEndsTheProgramAndStopsTheThreadOnceTheStopComes)
{
    answer = DialogAnswer::no;
    raise_error(runtime.errors, error_code::input_past_end);
    CheckInBackground check([this] { statement_check(runtime, 9); });
    EXPECT_TRUE(check.still_asleep_after(20ms)) << "program_end waits for the stop";
    EXPECT_TRUE(runtime.lifecycle.program_ended.load());
    EXPECT_TRUE(finished());
    lifecycle_request_stop(runtime.lifecycle);
    check.join();
    EXPECT_TRUE(check.stopped.load());
    EXPECT_TRUE(sleeps.empty()) << "asleep on the lifecycle, not polling";
}

TEST_F(RuntimeTest, OnlyTheFirstErrorOfAStatementIsShown)
{
    raise_error(runtime.errors, error_code::file_not_found);
    raise_error(runtime.errors, error_code::illegal_function_call);
    raise_error(runtime.errors, 0);
    statement_check(runtime, 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Unhandled Error #53");
}

TEST_F(RuntimeTest, ZeroBecomesIllegalFunctionCallInTheDialog)
{
    raise_error(runtime.errors, 0);
    statement_check(runtime, 4);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].body, "Line:4\nIllegal function call\nContinue?");
    EXPECT_EQ(asked[0].caption, "Unhandled Error #5");
}

TEST_F(RuntimeTest, TheStatementBoundaryShowsTheSourceLine)
{
    raise_error(runtime.errors, error_code::illegal_function_call);
    const auto line = std::source_location::current().line() + 1;
    statement_boundary(runtime);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].body, "Line:" + std::to_string(line) + "\nIllegal function call\nContinue?");
}

TEST_F(RuntimeTest, TheBoundaryDoesNothingWithoutAPendingEvent)
{
    runtime.errors.error_number = error_code::illegal_function_call;  // recorded without event_pending: not looked at
    statement_boundary(runtime);
    EXPECT_TRUE(asked.empty());
}

// The key that ends a Pause, as the keyboard layer delivers it.
void resume(Lifecycle& life)
{
    life.suspend_flags = 0;
    lifecycle_announce(life);
}

TEST_F(RuntimeTest, PauseHoldsTheCheckUntilAKeyClearsIt)
{
    runtime.lifecycle.suspend_flags = suspend_by_pause;
    runtime.lifecycle.event_pending = true;
    CheckInBackground check([this] { statement_check(runtime, 2); });
    EXPECT_TRUE(check.still_asleep_after(20ms));
    resume(runtime.lifecycle);
    check.join();
    EXPECT_TRUE(check.returned.load());
    EXPECT_TRUE(sleeps.empty()) << "asleep on the lifecycle, not polling";
    EXPECT_FALSE(finished());
}

TEST_F(RuntimeTest, AStopWhileSuspendedEndsTheThread)
{
    runtime.lifecycle.suspend_flags = suspend_by_pause;
    CheckInBackground check([this] { statement_check(runtime, 2); });
    EXPECT_TRUE(check.still_asleep_after(10ms));
    lifecycle_request_stop(runtime.lifecycle);
    check.join();
    EXPECT_TRUE(check.stopped.load());
    EXPECT_TRUE(finished());
    EXPECT_FALSE(runtime.lifecycle.program_ended.load()) << "a stop from outside is not the program's own end";
}

TEST_F(RuntimeTest, APendingErrorAfterPauseIsShownOnceResumed)
{
    runtime.lifecycle.suspend_flags = suspend_by_pause;
    raise_error(runtime.errors, error_code::file_not_found);
    CheckInBackground check([this] { statement_check(runtime, 8); });
    EXPECT_TRUE(check.still_asleep_after(10ms));
    EXPECT_TRUE(asked.empty());
    resume(runtime.lifecycle);
    check.join();
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(RuntimeTest, TheApplicationsOwnEndSetsProgramEndedAndWaitsForTheStop)
{
    CheckInBackground check([this] { application_end(runtime); });
    EXPECT_TRUE(check.still_asleep_after(10ms));
    EXPECT_TRUE(runtime.lifecycle.program_ended.load());
    EXPECT_TRUE(finished());
    lifecycle_request_stop(runtime.lifecycle);
    check.join();
    EXPECT_TRUE(check.stopped.load());
}

TEST_F(RuntimeTest, ScreenOpenRejectsEmptySizesAndKeepsThePage)
{
    runtime.page = std::make_unique<Screen>(make_page(80, 25, mode_text, &runtime.errors));
    const Screen* before = runtime.page.get();
    for (auto [w, h] : {std::pair{0, 240}, std::pair{640, 0}, std::pair{-1, -1}}) {
        runtime.errors.error_number = 0;
        screen_open(runtime, w, h, mode_graphics);
        EXPECT_EQ(runtime.errors.error_number.load(), error_code::illegal_function_call) << w << "x" << h;
        EXPECT_EQ(runtime.page.get(), before);
    }
}

TEST_F(RuntimeTest, ServicesDoNothingWhileAnErrorIsPending)
{
    runtime.page = std::make_unique<Screen>(make_page(80, 25, mode_text, &runtime.errors));
    int titles = 0;
    int presents = 0;
    runtime.hooks.set_title = [&](const Text&) { ++titles; };
    runtime.hooks.present = [&] { ++presents; };
    runtime.presentation.auto_present = 0;
    raise_error(runtime.errors, error_code::file_not_found);
    screen_open(runtime, 640, 240, mode_graphics);
    screen_set_title(runtime, "x");
    screen_display(runtime);
    EXPECT_EQ(runtime.page->mode, mode_text);
    EXPECT_EQ(titles, 0);
    EXPECT_EQ(presents, 0);
}

TEST_F(RuntimeTest, TheTitleEndsAtItsFirstNul)
{
    Text seen;
    runtime.hooks.set_title = [&](const Text& t) { seen = t; };
    screen_set_title(runtime, Text("Tavrick's BINGO!\0tail", 21));
    EXPECT_EQ(seen, "Tavrick's BINGO!");
}

// A window in memory that only counts what reaches it.
class CountingOutput final : public VideoOutput {
public:
    std::atomic<int> updates{0};
    std::vector<std::uint32_t> surface;
    std::atomic<int> width{0};
    std::optional<SurfaceFormat> open_surface(int w, int h, bool) override
    {
        surface.assign(static_cast<std::size_t>(w) * h, 0);
        width = w;
        return SurfaceFormat{w, h, w * 4};
    }
    std::uint8_t* lock_pixels() override { return reinterpret_cast<std::uint8_t*>(surface.data()); }
    void update_rows(int, int) override { ++updates; }
    void show_pointer(bool) override {}
};

// The main thread's part: presents the handed-over frames every pass while
// auto_present is not 0, as the main loop's presentation passes do.
struct FakeMainThread {
    Runtime& runtime;
    Presenter presenter;
    CountingOutput output;
    std::atomic<bool> running{true};
    std::atomic<int> passes{0};
    std::atomic<std::uint64_t> offers_presented{0};
    std::thread thread;

    explicit FakeMainThread(Runtime& r) : runtime(r)
    {
        thread = std::thread([this] {
            while (running) {
                if (runtime.presentation.auto_present.load() != 0) {
                    present_offered_frame(presenter, runtime.presentation, output);
                    offers_presented = presenter.offers_taken;
                    ++passes;
                }
                std::this_thread::sleep_for(1ms);
            }
        });
    }
    ~FakeMainThread() { stop(); }
    void stop()
    {
        running = false;
        if (thread.joinable()) thread.join();
    }
    // Waits until the main thread has drawn `width` wide (a frame of the new page).
    bool shows_width(int width)
    {
        for (int i = 0; i < 2000 && output.width.load() != width; ++i) std::this_thread::sleep_for(1ms);
        return output.width.load() == width;
    }
};

struct HandOverTest : ::testing::Test {
    Runtime runtime;
    int own_presents = 0;
    HandOverTest()
    {
        runtime.page = std::make_unique<Screen>(make_page(80, 25, mode_text, &runtime.errors));
        runtime.hooks.present = [this] { ++own_presents; };
    }
    std::uint64_t offers()
    {
        std::lock_guard lock(runtime.presentation.offer_mutex);
        return runtime.presentation.offers;
    }
};

TEST_F(HandOverTest, ScreenOpenHandsTheNewPageToTheMainThreadWhichDrawsItWhole)
{
    FakeMainThread main(runtime);
    const std::uint32_t serial = runtime.presentation.page_serial.load();
    screen_open(runtime, 640, 240, mode_graphics);
    EXPECT_EQ(runtime.page->width, 640);
    EXPECT_EQ(runtime.page->height, 240);
    EXPECT_EQ(runtime.page->palette, default_palette);
    EXPECT_EQ(runtime.presentation.page_serial.load(), serial + 1);
    EXPECT_EQ(offers(), 1u);
    EXPECT_TRUE(main.shows_width(640));
}

TEST_F(HandOverTest, TheFirstDisplayEndsTheMainThreadsPresentationAndPresentsThePage)
{
    FakeMainThread main(runtime);
    screen_open(runtime, 640, 240, mode_graphics);
    ASSERT_TRUE(main.shows_width(640));
    screen_display(runtime);
    EXPECT_EQ(runtime.presentation.auto_present.load(), 0);
    EXPECT_EQ(own_presents, 1) << "the frame is presented before screen_display returns";
    std::this_thread::sleep_for(50ms);  // a pass already under way ends
    const int passes_after_hand_over = main.passes.load();
    screen_display(runtime);
    screen_display(runtime);
    EXPECT_EQ(own_presents, 3);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(main.passes.load(), passes_after_hand_over) << "the main thread presents no more";
}

TEST_F(HandOverTest, OnceTheApplicationPresentsNothingMoreIsHandedOver)
{
    runtime.presentation.auto_present = 0;
    screen_open(runtime, 640, 240, mode_graphics);
    screen_offer_frame(runtime);
    EXPECT_EQ(offers(), 0u);
}

// Drawing and presenting at full speed on two threads: the main thread only
// ever reads what was handed over, so ThreadSanitizer sees no race, and the
// window ends up showing the last frame handed over.
TEST_F(HandOverTest, DrawingWhileTheMainThreadPresentsReadsOnlyHandedOverFrames)
{
    FakeMainThread main(runtime);
    screen_open(runtime, 640, 240, mode_graphics);
    for (int frame = 1; frame <= 200; ++frame) {
        for (int x = 0; x < 640; ++x) runtime.page->at(x, frame % 240) = static_cast<std::uint8_t>(frame);
        if (frame % 10 == 0) screen_offer_frame(runtime);
    }
    for (int i = 0; i < 2000 && main.offers_presented.load() != offers(); ++i) std::this_thread::sleep_for(1ms);
    main.stop();
    EXPECT_EQ(main.output.surface[static_cast<std::size_t>(200 % 240) * 640], default_palette[200] & 0xFFFFFF);
    EXPECT_EQ(main.output.surface[static_cast<std::size_t>(199 % 240) * 640], default_palette[199] & 0xFFFFFF);
}

TEST_F(HandOverTest, ScreenOpenKeepsTheBellOfThePageBefore)
{
    int rung = 0;
    runtime.page->bell = [&] { ++rung; };
    screen_open(runtime, 640, 240, mode_graphics);
    ASSERT_TRUE(runtime.page->bell);
    runtime.page->bell();
    EXPECT_EQ(rung, 1);
}

}  // namespace
