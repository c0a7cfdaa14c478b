// The main loop shared by the back ends, on a host in memory: it sleeps until
// woken, presents automatically at most every 32 ms and only what was
// offered, shows each frame of the application as it comes, and the first
// display and the line entry keep the frames in order.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/line_entry.h"
#include "platform/main_loop.h"
#include "screen/palette.h"
#include "tests/support/wake_signal.h"

namespace {

using namespace std::chrono_literals;

// A window in memory that keeps a copy of each picture it was sent.
class RecordingOutput final : public VideoOutput {
public:
    std::vector<std::uint32_t> surface;
    std::vector<std::vector<std::uint32_t>> shown;
    std::atomic<int> width{0};
    std::optional<SurfaceFormat> open_surface(int w, int h, bool) override
    {
        surface.assign(static_cast<std::size_t>(w) * h, 0);
        width = w;
        return SurfaceFormat{w, h, w * 4};
    }
    std::uint8_t* lock_pixels() override { return reinterpret_cast<std::uint8_t*>(surface.data()); }
    void update_area(const PixelArea&) override
    {
        shown.push_back(surface);
        shown_from.push_back(std::this_thread::get_id());
    }
    void send_updates() override { ++sends; }
    void show_pointer(bool) override {}
    bool updates_from_any_thread() const override { return any_thread; }
    std::atomic<int> sends{0};
    // Which thread sent each picture, and whether any thread may.
    std::vector<std::thread::id> shown_from;
    std::atomic<bool> any_thread{false};
};

// A host whose clock the test sets and whose sleep the test watches.
class StepHost final : public MainLoopHost {
public:
    std::uint32_t now = 1000;
    std::vector<std::optional<std::uint32_t>> sleeps;  // the deadline of each sleep
    bool window_open = true;
    int pumps = 0;
    std::vector<MainLoop*> running_loops;  // each set_running_loop
    std::uint32_t ticks() override { return now; }
    void wait_for_work(std::optional<std::uint32_t> deadline, bool) override { sleeps.push_back(deadline); }
    bool pump_events() override
    {
        ++pumps;
        return window_open;
    }
    std::optional<std::uint32_t> next_timed_pass() override { return std::nullopt; }
    void honour_exit_request() override {}
    void set_running_loop(MainLoop* loop) override { running_loops.push_back(loop); }
};

struct StepLoop {
    Runtime runtime;
    Presenter presenter;
    RecordingOutput output;
    MainThreadMailbox mailbox;
    StepHost host;
    MainLoop loop{runtime, presenter, output, mailbox, host, {}};
    StepLoop() { runtime.page = std::make_unique<Screen>(make_page(640, 240, mode_graphics, &runtime.errors)); }
    void draw(std::uint8_t colour) { runtime.page->at(0, 0) = colour; }
    std::uint32_t shown_colour() const { return output.shown.back()[0]; }
};

TEST(MainLoop, AutomaticPresentationShowsOnlyNewFramesAtMostEvery32Ms)
{
    StepLoop s;
    ASSERT_TRUE(main_loop_pass(s.loop));
    EXPECT_TRUE(s.output.shown.empty()) << "nothing offered yet";
    EXPECT_EQ(s.host.sleeps.back(), std::nullopt) << "with nothing to do it sleeps without a deadline";
    s.draw(1);
    screen_offer_frame(s.runtime);
    main_loop_pass(s.loop);
    ASSERT_EQ(s.output.shown.size(), 1u);
    s.host.now += 10;
    s.draw(2);
    screen_offer_frame(s.runtime);
    main_loop_pass(s.loop);
    EXPECT_EQ(s.output.shown.size(), 1u) << "10 ms after the last one";
    EXPECT_EQ(s.host.sleeps.back(), std::optional<std::uint32_t>{1032});
    s.host.now = 1032;
    main_loop_pass(s.loop);
    ASSERT_EQ(s.output.shown.size(), 2u);
    EXPECT_EQ(s.shown_colour(), default_palette[2] & 0xFFFFFF);
    s.host.now += 100;
    main_loop_pass(s.loop);
    EXPECT_EQ(s.output.shown.size(), 2u) << "no new frame, no presentation";
}

TEST(MainLoop, OnceTheApplicationPresentsEachFrameIsShownAtOnce)
{
    StepLoop s;
    s.runtime.presentation.auto_present = 0;
    for (std::uint8_t colour = 1; colour <= 3; ++colour) {
        s.draw(colour);
        screen_display(s.runtime);
        main_loop_pass(s.loop);
        ASSERT_EQ(s.output.shown.size(), colour);
        EXPECT_EQ(s.shown_colour(), default_palette[colour] & 0xFFFFFF);
    }
    EXPECT_EQ(s.runtime.presentation.skipped.load(), 0u);
}

TEST(MainLoop, AltEnterAtAStillPromptShowsThePictureInTheNextMode)
{
    StepLoop s;
    s.presenter.display_modes = {{1024, 768}};
    screen_offer_frame(s.runtime);
    main_loop_pass(s.loop);
    s.host.now += 500;
    s.runtime.presentation.full_screen_requests = 1;
    main_loop_pass(s.loop);
    EXPECT_EQ(s.runtime.presentation.window_mode.load(), window_mode_nearest);
    EXPECT_EQ(s.output.width.load(), 1024);
}

TEST(MainLoop, AClosedWindowOrTheProgramsEndEndsTheLoop)
{
    StepLoop closed;
    closed.host.window_open = false;
    EXPECT_FALSE(main_loop_pass(closed.loop));
    StepLoop ended;
    ended.runtime.lifecycle.program_ended = true;
    EXPECT_FALSE(main_loop_pass(ended.loop));
}

TEST(MainLoop, TellsItsHostWhileItRuns)
{
    StepLoop s;
    s.host.window_open = false;
    main_loop_run(s.loop);
    EXPECT_EQ(s.host.running_loops, (std::vector<MainLoop*>{&s.loop, nullptr}));
}

// As Windows' own loop for a drag or a menu calls it.
TEST(MainLoop, ServingFromTheWindowSystemsOwnLoopRunsTheTaskAndPresentsWithoutEventsOrSleep)
{
    StepLoop s;
    bool ran = false;
    const std::function<void()> task = [&ran] { ran = true; };
    s.mailbox.task = &task;
    s.draw(5);
    screen_offer_frame(s.runtime);
    main_loop_serve(s.loop);
    EXPECT_TRUE(ran);
    ASSERT_EQ(s.output.shown.size(), 1u);
    EXPECT_EQ(s.shown_colour(), default_palette[5] & 0xFFFFFF);
    EXPECT_EQ(s.host.pumps, 0);
    EXPECT_TRUE(s.host.sleeps.empty());
}

TEST(MainLoop, ServingLeavesAnEndedProgramToTheShutdown)
{
    StepLoop s;
    bool ran = false;
    const std::function<void()> task = [&ran] { ran = true; };
    s.mailbox.task = &task;
    screen_offer_frame(s.runtime);
    s.runtime.lifecycle.program_ended = true;
    main_loop_serve(s.loop);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(s.output.shown.empty());
}

// The real loop on a thread of its own, asleep until the wake-up it gives
// the runtime and the mailbox, as the program's main thread.
class ThreadHost final : public MainLoopHost {
public:
    WakeSignal woken;
    std::atomic<int> wake_ups{0};
    std::atomic<bool> window_open{true};
    std::uint32_t ticks() override
    {
        return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count());
    }
    void wait_for_work(std::optional<std::uint32_t> deadline, bool) override
    {
        if (deadline) {
            woken.try_acquire_for(std::chrono::milliseconds(static_cast<std::int32_t>(*deadline - ticks())));
        } else {
            woken.acquire();
        }
    }
    bool pump_events() override { return window_open; }
    std::optional<std::uint32_t> next_timed_pass() override { return std::nullopt; }
    void honour_exit_request() override {}
    static void wake(void* host)
    {
        auto* self = static_cast<ThreadHost*>(host);
        ++self->wake_ups;
        self->woken.release();
    }
};

struct ThreadedLoop {
    Runtime& runtime;
    Presenter presenter;
    RecordingOutput output;
    MainThreadMailbox mailbox;
    ThreadHost host;
    MainLoop loop{runtime, presenter, output, mailbox, host, {}};
    // The number of the last offered frame shown, as the main thread tells it.
    std::atomic<std::uint64_t> last_offer_shown{0};
    std::thread thread;

    explicit ThreadedLoop(Runtime& r) : runtime(r)
    {
        const MainThreadWake waker{ThreadHost::wake, &host};
        runtime.lifecycle.main_wake = waker;
        runtime.lifecycle.frame_wake = waker;
        mailbox.main_wake = waker;
        // The hand-overs: the page itself, shown while the application waits.
        runtime.hooks.present = [this] {
            mailbox_run(mailbox, [this] { present_page(presenter, runtime.presentation, output, *runtime.page); });
        };
        runtime.hooks.show_page_here = [this] {
            return present_page_on_application_thread(presenter, runtime.presentation, output, *runtime.page);
        };
        runtime.hooks.show_handed_frame = [this] {
            return present_frame_on_application_thread(presenter, runtime.presentation, output);
        };
        runtime.hooks.send_page_shown_here = [this] {
            send_held_page_on_application_thread(presenter, runtime.presentation, output);
        };
        presenter.frame_shown = [this] { last_offer_shown = presenter.offers_taken; };
        thread = std::thread([this] { main_loop_run(loop); });
    }
    ~ThreadedLoop() { stop(); }
    void stop()
    {
        if (!thread.joinable()) return;
        host.window_open = false;
        ThreadHost::wake(&host);
        thread.join();
    }
    // Waits until the main thread has shown every frame offered so far.
    void wait_for_last_frame()
    {
        for (int i = 0; i < 2000 && last_offer_shown.load() != runtime.presentation.offers.load(); ++i) {
            std::this_thread::sleep_for(1ms);
        }
    }
    bool shows_width(int width)
    {
        for (int i = 0; i < 2000 && output.width.load() != width; ++i) std::this_thread::sleep_for(1ms);
        return output.width.load() == width;
    }
};

struct HandOver : ::testing::Test {
    Runtime runtime;
    HandOver() { runtime.page = std::make_unique<Screen>(make_page(80, 25, mode_text, &runtime.errors)); }
};

TEST_F(HandOver, ScreenOpenHandsTheNewPageToTheMainThreadWhichDrawsItWhole)
{
    ThreadedLoop main(runtime);
    const std::uint32_t serial = runtime.presentation.page_serial.load();
    screen_open(runtime, 640, 240, mode_graphics);
    EXPECT_EQ(runtime.page->width, 640);
    EXPECT_EQ(runtime.presentation.page_serial.load(), serial + 1);
    EXPECT_EQ(runtime.presentation.offers.load(), 1u);
    EXPECT_TRUE(main.shows_width(640));
}

// The first display waits until the window shows the page; after it the
// application hands each frame over and goes on, one wake-up a frame.
TEST_F(HandOver, TheFirstDisplayWaitsAndLaterFramesGoOverWithOneWakeUpEach)
{
    ThreadedLoop main(runtime);
    screen_open(runtime, 640, 240, mode_graphics);
    ASSERT_TRUE(main.shows_width(640));
    runtime.page->at(0, 0) = 9;
    screen_display(runtime);
    EXPECT_EQ(runtime.presentation.auto_present.load(), 0);
    ASSERT_FALSE(main.output.shown.empty());
    EXPECT_EQ(main.output.shown.back()[0], default_palette[9] & 0xFFFFFF) << "shown before screen_display returned";
    const int wake_ups_before = main.host.wake_ups.load();
    constexpr int frames = 20;
    for (int frame = 1; frame <= frames; ++frame) {
        runtime.page->at(1, 1) = static_cast<std::uint8_t>(frame);
        screen_display(runtime);
        runtime.application_sleep(2);  // a frame limiter's sleep, shortened
    }
    main.wait_for_last_frame();
    const int wake_ups = main.host.wake_ups.load() - wake_ups_before;
    main.stop();
    EXPECT_EQ(wake_ups, frames);
    EXPECT_EQ(main.output.surface[641], default_palette[frames] & 0xFFFFFF);
}

// A frame goes over at screen_display, but the main thread is woken for it
// only when the application pauses, so it does not take the processor from
// the application while it still works; two frames without a pause between
// them wake it at once, so a loop that never pauses is still shown.
TEST_F(HandOver, AFrameWakesTheMainThreadWhenTheApplicationPauses)
{
    ThreadedLoop main(runtime);
    screen_open(runtime, 640, 240, mode_graphics);
    ASSERT_TRUE(main.shows_width(640));
    screen_display(runtime);  // the hand-over: the main thread presents no more by itself
    // The main thread ends the pass of the hand-over and sleeps; a frame
    // offered while it is still in that pass would be shown there.
    main.host.woken.wait_until_asleep();
    const int wake_ups_before = main.host.wake_ups.load();

    runtime.page->at(2, 2) = 1;
    screen_display(runtime);
    // A wake-up is counted by the thread that gives it, before it returns:
    // one that screen_display gave would be counted by now.
    EXPECT_EQ(main.host.wake_ups.load(), wake_ups_before) << "woken before the application paused";
    EXPECT_NE(main.last_offer_shown.load(), runtime.presentation.offers.load());
    runtime.application_sleep(1);
    main.wait_for_last_frame();
    EXPECT_EQ(main.host.wake_ups.load(), wake_ups_before + 1);
    EXPECT_EQ(main.output.surface[2 * 640 + 2], default_palette[1] & 0xFFFFFF);

    runtime.page->at(2, 2) = 2;
    screen_display(runtime);
    runtime.page->at(2, 2) = 3;
    screen_display(runtime);  // no pause between the two
    main.wait_for_last_frame();
    EXPECT_EQ(main.last_offer_shown.load(), runtime.presentation.offers.load());
    EXPECT_EQ(main.output.surface[2 * 640 + 2], default_palette[3] & 0xFFFFFF);
}

// Where the window takes updates from any thread, the application shows
// each page itself at screen_display and the main thread sleeps on; the
// page's updates go out as the application pauses, or with the next
// frame's when it does not pause between. A frame handed over all the same
// is shown at the application's pause, and one that needs the window
// changed (a new size) still wakes the main thread.
TEST_F(HandOver, WhereTheWindowAllowsItTheApplicationShowsItsFramesWithoutWakingTheMainThread)
{
    ThreadedLoop main(runtime);
    main.output.any_thread = true;
    screen_open(runtime, 640, 240, mode_graphics);
    ASSERT_TRUE(main.shows_width(640));
    screen_display(runtime);  // the hand-over
    main.host.woken.wait_until_asleep();
    const int wake_ups_before = main.host.wake_ups.load();
    const std::size_t shown_before = main.output.shown.size();
    constexpr int frames = 20;
    for (int frame = 1; frame <= frames; ++frame) {
        runtime.page->at(1, 1) = static_cast<std::uint8_t>(frame);
        const int sends = main.output.sends.load();
        screen_display(runtime);
        ASSERT_EQ(main.output.surface[641], default_palette[frame] & 0xFFFFFF) << "drawn at screen_display";
        ASSERT_EQ(main.output.sends.load(), sends) << "sent before the pause";
        runtime.application_sleep(1);
        ASSERT_EQ(main.output.sends.load(), sends + 1);
    }
    EXPECT_EQ(main.output.shown.size(), shown_before + frames);
    EXPECT_EQ(main.output.shown_from.back(), std::this_thread::get_id());
    EXPECT_EQ(runtime.presentation.offers.load(), 1u) << "only the hand-over's page went over";

    const int sends = main.output.sends.load();
    runtime.page->at(1, 1) = 50;
    screen_display(runtime);
    runtime.page->at(1, 1) = 51;
    screen_display(runtime);  // no pause between the two
    EXPECT_EQ(main.output.sends.load(), sends + 1) << "the second frame's send takes the first along";
    runtime.application_sleep(1);
    EXPECT_EQ(main.output.sends.load(), sends + 1) << "nothing left for the pause";

    // Handed over (as while the main thread presents): shown at the pause.
    runtime.hooks.show_page_here = [] { return false; };
    runtime.page->at(1, 1) = 99;
    screen_display(runtime);
    EXPECT_NE(main.output.surface[641], default_palette[99] & 0xFFFFFF) << "not before the pause";
    runtime.application_sleep(1);
    EXPECT_EQ(main.output.surface[641], default_palette[99] & 0xFFFFFF);
    EXPECT_EQ(main.output.shown_from.back(), std::this_thread::get_id());
    EXPECT_EQ(main.host.wake_ups.load(), wake_ups_before);

    screen_open(runtime, 320, 200, mode_graphics);
    screen_display(runtime);
    runtime.application_sleep(1);
    EXPECT_TRUE(main.shows_width(320));
    EXPECT_GT(main.host.wake_ups.load(), wake_ups_before) << "the main thread opens the new surface";
    main.stop();
    EXPECT_NE(main.output.shown_from.back(), std::this_thread::get_id());
}

// Drawing and presenting at full speed on two threads: the main thread only
// ever reads what was handed over, so ThreadSanitizer sees no race, every
// frame shown is whole, the frames come in order, and the window ends with
// the last one.
TEST_F(HandOver, FramesHandedOverAtFullSpeedArriveWholeAndInOrder)
{
    ThreadedLoop main(runtime);
    screen_open(runtime, 640, 240, mode_graphics);
    runtime.presentation.auto_present = 0;
    // Colours 32 to 247 are the palette's rings, each colour once.
    constexpr int first = 33;
    constexpr int last = 232;
    for (int frame = first; frame <= last; ++frame) {
        std::fill(runtime.page->pixels.begin(), runtime.page->pixels.end(), static_cast<std::uint8_t>(frame));
        screen_display(runtime);
    }
    main.wait_for_last_frame();
    main.stop();
    std::uint32_t last_index = 0;
    for (const auto& picture : main.output.shown) {
        const std::uint32_t colour = picture[0];
        EXPECT_TRUE(std::all_of(picture.begin(), picture.end(), [&](std::uint32_t p) { return p == colour; }))
            << "a frame mixed from two";
        const auto* entry = std::find_if(default_palette.begin() + 32, default_palette.end(),
                                         [&](std::uint32_t c) { return (c & 0xFFFFFF) == colour; });
        const auto index = static_cast<std::uint32_t>(entry - default_palette.begin());
        if (index < first || index > last) continue;  // the page before the first frame
        EXPECT_GE(index, last_index) << "a frame came after a newer one";
        last_index = index;
    }
    EXPECT_EQ(main.output.surface.back(), default_palette[last] & 0xFFFFFF);
    EXPECT_EQ(runtime.presentation.offers.load(), main.last_offer_shown.load())
        << "every frame reached the main thread or was replaced";
}

}  // namespace
