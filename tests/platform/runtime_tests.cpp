// The lifecycle at statement boundaries (error dialogs, Pause, stop) and the
// page hand-overs between the application thread and a stand-in main thread.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "errors/error_state.h"
#include "platform/runtime.h"
#include "presentation/presenter.h"
#include "screen/palette.h"

namespace {

// Drives the runtime through replaced hooks, so that dialogs, sleeps and presents become records
// or counters the test can read. Dialogs are noted as body and caption and answered from a field
// set beforehand. A check that meets a pause or the program's end blocks its thread, so those
// tests run it in the background: wait until it is asleep, change the lifecycle, join, then read
// the outcome. The hand-over tests start from a text page and count offered frames, wakes of the
// main thread and calls of the window's hook.
struct Asked {
    std::string body;
    std::string caption;
};

// A statement check run on a thread of its own, so that the test can see it
// asleep and then wake it as the main thread would. Asleep: waiting on the
// lifecycle with its condition found false, so that only an announcement
// can end the wait.
class CheckInBackground {
public:
    // Which of the two flags is set tells how the check ended: returned for a normal return,
    // stopped for a ProgramStop. Read them after join().
    std::atomic<bool> returned{false};
    std::atomic<bool> stopped{false};

    CheckInBackground(Runtime& runtime, const std::function<void()>& check)
    {
        // Installed before the thread starts, since the check may wait at once. The hook captures
        // this object, so the runtime must not wait through it after the object is gone.
        runtime.hooks.wait_until = [this, &runtime](const std::function<bool()>& condition) {
            lifecycle_wait_until(runtime.lifecycle, [&] {
                const bool holds = condition();
                // Noted from inside the condition, so a wait whose condition holds at the first
                // look never counts as sleep.
                if (!holds) note(asleep_);
                return holds;
            });
        };
        thread_ = std::thread([this, check] {
            try {
                check();
                returned = true;
            } catch (const ProgramStop&) {
                stopped = true;
            }
            // Reached after a return and after a stop alike; without it asleep() would wait
            // forever on a check that ends without sleeping.
            note(ended_);
        });
    }
    ~CheckInBackground()
    {
        // Tests normally join by themselves, and joining a thread a second time would throw.
        if (thread_.joinable()) thread_.join();
    }
    // Waits until the check falls asleep or ends; true when it is asleep.
    bool asleep()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return asleep_ || ended_; });
        // The end outranks the sleep: asleep_ is never reset, so a check that slept and has since
        // ended gives false.
        return !ended_;
    }
    void join() { thread_.join(); }

private:
    void note(bool& flag)
    {
        {
            // The flag changes under the mutex, so a waiter cannot test it, miss the change and
            // then sleep through the notification.
            const std::lock_guard lock(mutex_);
            flag = true;
        }
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool asleep_ = false;
    bool ended_ = false;
    std::thread thread_;
};

// A runtime whose sleeps are counted and whose dialogs answer as told.
struct RuntimeTest : ::testing::Test {
    Runtime runtime;
    std::vector<std::uint32_t> sleeps;
    std::vector<Asked> asked;
    DialogAnswer answer = DialogAnswer::yes;

    RuntimeTest()
    {
        // Records the request without sleeping, so an empty list shows that no wait was done by
        // polling through this hook.
        runtime.hooks.sleep = [this](std::uint32_t ms) { sleeps.push_back(ms); };
        runtime.hooks.ask_yes_no = [this](const std::string& body, const std::string& caption) {
            asked.push_back({body, caption});
            return answer;
        };
    }
    // Masks out one bit, since threads_finished can hold the marks of other threads too.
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
    // The number passed in is what the dialog prints after "Line:" and what error_statement keeps,
    // and it outlasts the cleared error.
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
    // A number without a message of its own: the body falls back to a general text while the
    // caption still carries 77.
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
    // After the answer no, the check does not come back until a stop is requested, so called
    // directly it would block the test here.
    CheckInBackground check(runtime, [this] { statement_check(runtime, 9); });
    EXPECT_TRUE(check.asleep()) << "program_end waits for the stop";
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
    // Neither a later error nor a zero replaces the first: the dialog still reports 53.
    raise_error(runtime.errors, 0);
    statement_check(runtime, 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Unhandled Error #53");
}

TEST_F(RuntimeTest, ZeroBecomesIllegalFunctionCallInTheDialog)
{
    // Zero is turned into 5 when raised with nothing pending, so the caption reads #5, not #0.
    raise_error(runtime.errors, 0);
    statement_check(runtime, 4);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].body, "Line:4\nIllegal function call\nContinue?");
    EXPECT_EQ(asked[0].caption, "Unhandled Error #5");
}

TEST_F(RuntimeTest, TheStatementBoundaryShowsTheSourceLine)
{
    raise_error(runtime.errors, error_code::illegal_function_call);
    // The + 1 names the line of the statement_boundary call, which takes its own source line. The
    // two must stay on adjacent lines or the expected text is wrong.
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
    // Cleared before the announcement, because the woken check tests its condition again and would
    // go back to sleep if the flag were still set.
    life.suspend_flags = 0;
    lifecycle_announce(life);
}

TEST_F(RuntimeTest, PauseHoldsTheCheckUntilAKeyClearsIt)
{
    runtime.lifecycle.suspend_flags = suspend_by_pause;
    runtime.lifecycle.event_pending = true;
    CheckInBackground check(runtime, [this] { statement_check(runtime, 2); });
    EXPECT_TRUE(check.asleep());
    resume(runtime.lifecycle);
    check.join();
    EXPECT_TRUE(check.returned.load());
    EXPECT_TRUE(sleeps.empty()) << "asleep on the lifecycle, not polling";
    EXPECT_FALSE(finished());
}

TEST_F(RuntimeTest, AStopWhileSuspendedEndsTheThread)
{
    runtime.lifecycle.suspend_flags = suspend_by_pause;
    // event_pending is not set by hand here: statement_check looks at the suspension itself when
    // called directly.
    CheckInBackground check(runtime, [this] { statement_check(runtime, 2); });
    EXPECT_TRUE(check.asleep());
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
    CheckInBackground check(runtime, [this] { statement_check(runtime, 8); });
    EXPECT_TRUE(check.asleep());
    // The pause comes before the error: the dialog must not have been asked while the check is
    // held.
    EXPECT_TRUE(asked.empty());
    resume(runtime.lifecycle);
    check.join();
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(RuntimeTest, TheApplicationsOwnEndSetsProgramEndedAndWaitsForTheStop)
{
    // application_end does not return normally; once the stop arrives it leaves by ProgramStop,
    // which is why stopped is expected below.
    CheckInBackground check(runtime, [this] { application_end(runtime); });
    // The thread announces its end, then waits for the stop.
    EXPECT_TRUE(check.asleep());
    EXPECT_TRUE(finished());
    EXPECT_TRUE(runtime.lifecycle.program_ended.load());
    lifecycle_request_stop(runtime.lifecycle);
    check.join();
    EXPECT_TRUE(check.stopped.load());
}

TEST_F(RuntimeTest, ScreenOpenRejectsEmptySizesAndKeepsThePage)
{
    runtime.page = std::make_unique<Screen>(make_page(80, 25, mode_text, &runtime.errors));
    // Comparing addresses shows that the refused call left the same page object in place, not an
    // equal new one.
    const Screen* before = runtime.page.get();
    for (auto [w, h] : {std::pair{0, 240}, std::pair{640, 0}, std::pair{-1, -1}}) {
        // Reset on each pass, because screen_open does nothing while an error is pending and the
        // last pass's error would satisfy the check by itself.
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
    // The mode is still text, so the refused screen_open did not touch the page.
    EXPECT_EQ(runtime.page->mode, mode_text);
    EXPECT_EQ(titles, 0);
    EXPECT_EQ(presents, 0);
}

TEST_F(RuntimeTest, TheTitleEndsAtItsFirstNul)
{
    Text seen;
    runtime.hooks.set_title = [&](const Text& t) { seen = t; };
    // The length 21 is 16 characters of title, the NUL and 4 of tail, so the text really holds the
    // part after the NUL and the cut has to come from screen_set_title.
    screen_set_title(runtime, Text("Tavrick's BINGO!\0tail", 21));
    EXPECT_EQ(seen, "Tavrick's BINGO!");
}

struct HandOverTest : ::testing::Test {
    Runtime runtime;
    HandOverTest() { runtime.page = std::make_unique<Screen>(make_page(80, 25, mode_text, &runtime.errors)); }
};

TEST_F(HandOverTest, OnceTheApplicationPresentsNothingMoreIsHandedOverByItself)
{
    runtime.presentation.auto_present = 0;
    // Opening a page is part of the test: the zero count below covers this call as well as the
    // explicit offer.
    screen_open(runtime, 640, 240, mode_graphics);
    screen_offer_frame(runtime);
    EXPECT_EQ(runtime.presentation.offers.load(), 0u);
}

// A prompt's lone frame: shown on the application thread where the window
// lets it, the main thread woken only where it must show it.
TEST_F(HandOverTest, ALoneFrameIsShownHereWhereTheWindowAllowsElseTheMainThreadIsWoken)
{
    int wakes = 0;
    // A lambda without captures fits the function pointer, so the counter travels through the
    // context pointer.
    runtime.lifecycle.main_wake = {[](void* count) { ++*static_cast<int*>(count); }, &wakes};
    bool shown_here = true;
    int asked = 0;
    runtime.hooks.show_handed_frame = [&] {
        ++asked;
        // What the window's side takes: the frame just offered.
        if (shown_here) presentation_drop_waiting(runtime.presentation);
        return shown_here;
    };
    // The hook takes the frame, so the main thread is left asleep although the frame was offered
    // and counted.
    screen_show_frame_here(runtime);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(wakes, 0);
    EXPECT_EQ(runtime.presentation.offers.load(), 1u);

    // Now the hook refuses: the second offer stays waiting and the main thread is woken once to
    // show it.
    shown_here = false;
    screen_show_frame_here(runtime);
    EXPECT_EQ(wakes, 1);
    EXPECT_TRUE(presentation_waiting(runtime.presentation)) << "the frame is left for the main thread";

    // Once the application presents by itself, nothing goes this way.
    runtime.presentation.auto_present = 0;
    screen_show_frame_here(runtime);
    // Both counts still stand at the two earlier calls, so the third neither offered a frame nor
    // asked the window.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(runtime.presentation.offers.load(), 2u);
}

TEST_F(HandOverTest, ScreenOpenKeepsTheBellOfThePageBefore)
{
    int rung = 0;
    // The bell belongs to the page, and screen_open puts another page in its place, so it has to
    // be carried over.
    runtime.page->bell = [&] { ++rung; };
    screen_open(runtime, 640, 240, mode_graphics);
    // Asserted first, since calling an empty std::function would throw instead of failing the
    // expectation.
    ASSERT_TRUE(runtime.page->bell);
    runtime.page->bell();
    EXPECT_EQ(rung, 1);
}

}  // namespace
