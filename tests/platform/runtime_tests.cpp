// The lifecycle at statement boundaries (error dialogs, Pause, stop) and the
// page hand-overs between the application thread and a stand-in main thread.

#include <gtest/gtest.h>

#include <thread>

#include "platform/presentation_link.h"
#include "platform/runtime.h"
#include "screen/palette.h"

namespace {

using namespace std::chrono_literals;

struct Asked {
    std::string body;
    std::string caption;
};

// A runtime whose sleeps are counted and can act (a key press, a stop)
// after a given number of them, and whose dialogs answer as told.
struct RuntimeTest : ::testing::Test {
    Runtime runtime;
    std::vector<std::uint32_t> sleeps;
    std::function<void()> after_sleep = [] {};
    std::vector<Asked> asked;
    DialogAnswer answer = DialogAnswer::yes;

    RuntimeTest()
    {
        runtime.hooks.sleep = [this](std::uint32_t ms) {
            sleeps.push_back(ms);
            after_sleep();
        };
        runtime.hooks.ask_yes_no = [this](const std::string& body, const std::string& caption) {
            asked.push_back({body, caption});
            return answer;
        };
    }
    void stop_after(std::size_t count)
    {
        after_sleep = [this, count] {
            if (sleeps.size() >= count) runtime.lifecycle.stop_requested = true;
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
    raise_error(runtime.errors, 53);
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
    stop_after(3);
    raise_error(runtime.errors, 62);
    EXPECT_THROW(statement_check(runtime, 9), ProgramStop);
    EXPECT_TRUE(runtime.lifecycle.program_ended.load());
    EXPECT_TRUE(finished());
    EXPECT_EQ(sleeps, (std::vector<std::uint32_t>{16, 16, 16})) << "program_end waits for the stop";
}

TEST_F(RuntimeTest, OnlyTheFirstErrorOfAStatementIsShown)
{
    raise_error(runtime.errors, 53);
    raise_error(runtime.errors, 5);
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
    raise_error(runtime.errors, 5);
    const auto line = std::source_location::current().line() + 1;
    statement_boundary(runtime);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].body, "Line:" + std::to_string(line) + "\nIllegal function call\nContinue?");
}

TEST_F(RuntimeTest, TheBoundaryDoesNothingWithoutAPendingEvent)
{
    runtime.errors.error_number = 5;  // recorded without event_pending: not looked at
    statement_boundary(runtime);
    EXPECT_TRUE(asked.empty());
}

TEST_F(RuntimeTest, PauseHoldsTheCheckUntilAKeyClearsIt)
{
    runtime.lifecycle.suspend_flags = suspend_by_pause;
    runtime.lifecycle.event_pending = true;
    after_sleep = [this] {
        if (sleeps.size() == 4) runtime.lifecycle.suspend_flags = 0;
    };
    statement_check(runtime, 2);
    EXPECT_EQ(sleeps, (std::vector<std::uint32_t>{10, 10, 10, 10}));
    EXPECT_FALSE(finished());
}

TEST_F(RuntimeTest, AStopWhileSuspendedEndsTheThread)
{
    runtime.lifecycle.suspend_flags = suspend_by_pause;
    stop_after(2);
    EXPECT_THROW(statement_check(runtime, 2), ProgramStop);
    EXPECT_TRUE(finished());
    EXPECT_FALSE(runtime.lifecycle.program_ended.load()) << "a stop from outside is not the program's own end";
}

TEST_F(RuntimeTest, APendingErrorAfterPauseIsShownOnceResumed)
{
    runtime.lifecycle.suspend_flags = suspend_by_pause;
    raise_error(runtime.errors, 53);
    after_sleep = [this] { runtime.lifecycle.suspend_flags = 0; };
    statement_check(runtime, 8);
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(RuntimeTest, TheApplicationsOwnEndSetsProgramEndedAndWaitsForTheStop)
{
    stop_after(1);
    EXPECT_THROW(application_end(runtime), ProgramStop);
    EXPECT_TRUE(runtime.lifecycle.program_ended.load());
    EXPECT_TRUE(finished());
}

TEST_F(RuntimeTest, ScreenOpenRejectsEmptySizesAndKeepsThePage)
{
    runtime.page = std::make_unique<Screen>(make_page(80, 25, mode_text, &runtime.errors));
    const Screen* before = runtime.page.get();
    for (auto [w, h] : {std::pair{0, 240}, std::pair{640, 0}, std::pair{-1, -1}}) {
        runtime.errors.error_number = 0;
        screen_open(runtime, w, h, mode_graphics);
        EXPECT_EQ(runtime.errors.error_number.load(), 5u) << w << "x" << h;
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
    runtime.lifecycle.auto_present = 0;
    raise_error(runtime.errors, 53);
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
    int width = 0;
    std::optional<SurfaceFormat> open_surface(int w, int h, bool) override
    {
        surface.assign(static_cast<std::size_t>(w) * h, 0);
        width = w;
        return SurfaceFormat{w, h, w * 4};
    }
    std::uint8_t* lock_pixels() override { return reinterpret_cast<std::uint8_t*>(surface.data()); }
    void update_whole() override { ++updates; }
    void show_pointer(bool) override {}
};

// The main thread's part: presents every pass while auto_present is not 0,
// as the main loop's presentation passes do.
struct FakeMainThread {
    Runtime& runtime;
    Presenter presenter;
    CountingOutput output;
    std::atomic<bool> running{true};
    std::atomic<int> passes{0};
    std::thread thread;

    explicit FakeMainThread(Runtime& r) : runtime(r)
    {
        thread = std::thread([this] {
            while (running) {
                if (runtime.lifecycle.auto_present.load() != 0) {
                    present_page(presenter, presentation_link(runtime), output);
                    ++passes;
                }
                std::this_thread::sleep_for(1ms);
            }
        });
    }
    ~FakeMainThread()
    {
        running = false;
        thread.join();
    }
};

struct HandOverTest : ::testing::Test {
    Runtime runtime;
    HandOverTest()
    {
        runtime.page = std::make_unique<Screen>(make_page(80, 25, mode_text, &runtime.errors));
        runtime.hooks.threads_running = [] { return true; };
    }
};

TEST_F(HandOverTest, TheFirstDisplayReturnsAfterTheMainThreadPresentedThenPresentsItself)
{
    FakeMainThread main(runtime);
    int own_presents = 0;
    runtime.hooks.present = [&] { ++own_presents; };
    screen_open(runtime, 640, 240, mode_graphics);
    runtime.page->at(1, 1) = 15;
    screen_display(runtime);
    EXPECT_EQ(runtime.lifecycle.auto_present.load(), 0);
    EXPECT_EQ(own_presents, 0) << "the first display is the main thread's";
    EXPECT_EQ(main.output.width, 640) << "the presentation that ended the hand-over drew the new page";
    EXPECT_EQ(main.output.surface[640 + 1], 0xFFFFFFu);
    const int passes_after_hand_over = main.passes.load();
    screen_display(runtime);
    screen_display(runtime);
    EXPECT_EQ(own_presents, 2);
    std::this_thread::sleep_for(5ms);
    EXPECT_EQ(main.passes.load(), passes_after_hand_over) << "the main thread presents no more";
}

TEST_F(HandOverTest, AStopDuringTheHandOverEndsTheThread)
{
    // No main thread presents: the hand-over waits until the stop comes.
    std::thread stopper([&] {
        while (runtime.lifecycle.auto_present.load() != -1) std::this_thread::yield();
        runtime.lifecycle.stop_requested = true;
    });
    EXPECT_THROW(screen_display(runtime), ProgramStop);
    stopper.join();
    EXPECT_NE(runtime.lifecycle.threads_finished.load() & finished_application, 0);
}

TEST_F(HandOverTest, ScreenOpenWaitsForThePresentationToStandStill)
{
    FakeMainThread main(runtime);
    const std::uint32_t serial = runtime.page_serial.load();
    screen_open(runtime, 640, 240, mode_graphics);
    EXPECT_EQ(runtime.page->width, 640);
    EXPECT_EQ(runtime.page->height, 240);
    EXPECT_EQ(runtime.page_change.load(), 0);
    EXPECT_EQ(runtime.page_serial.load(), serial + 1);
    EXPECT_EQ(runtime.page->palette, default_palette);
}

TEST_F(HandOverTest, ScreenOpenWithoutRunningThreadsReplacesAtOnce)
{
    runtime.hooks.threads_running = [] { return false; };
    screen_open(runtime, 640, 240, mode_graphics);
    EXPECT_EQ(runtime.page->width, 640);
    EXPECT_EQ(runtime.page_change.load(), 0);
}

TEST_F(HandOverTest, AStopWhileScreenOpenWaitsKeepsTheOldPage)
{
    std::thread stopper([&] {
        while (runtime.page_change.load() != 1) std::this_thread::yield();
        runtime.lifecycle.stop_requested = true;
    });
    EXPECT_THROW(screen_open(runtime, 640, 240, mode_graphics), ProgramStop);
    stopper.join();
    EXPECT_EQ(runtime.page->mode, mode_text);
    EXPECT_EQ(runtime.page_change.load(), 0);
}

TEST_F(HandOverTest, ScreenOpenKeepsTheBellOfThePageBefore)
{
    runtime.hooks.threads_running = [] { return false; };
    int rung = 0;
    runtime.page->bell = [&] { ++rung; };
    screen_open(runtime, 640, 240, mode_graphics);
    ASSERT_TRUE(runtime.page->bell);
    runtime.page->bell();
    EXPECT_EQ(rung, 1);
}

}  // namespace
