// The mailbox through which the application thread has the main thread do
// its window work: tasks run on the serving thread, a post wakes it, closing releases a waiting poster.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/main_thread_mailbox.h"
#include "tests/support/wake_signal.h"

namespace {

// Serves the mailbox on its own thread, asleep until woken, like the main loop.
struct MainThread {
    MainThreadMailbox& mailbox;
    WakeSignal woken;
    std::atomic<int> wake_ups{0};
    std::atomic<bool> running{true};
    std::thread thread;

    static void wake(void* context)
    {
        // The mailbox hands back the context stored beside the function in main_wake, here the
        // MainThread itself, so the object must stay at one address for as long as anyone may
        // post.
        auto* self = static_cast<MainThread*>(context);
        ++self->wake_ups;
        self->woken.release();
    }

    explicit MainThread(MainThreadMailbox& m) : mailbox(m)
    {
        // Set before the thread starts and before the test can post, so no post finds the wake
        // missing.
        mailbox.main_wake = {wake, this};
        thread = std::thread([this] {
            // The flag is looked at between serves, so a thread asleep in acquire() needs a
            // release before it can see that it should end.
            while (running) {
                woken.acquire();
                mailbox_serve(mailbox);
            }
        });
    }
    ~MainThread()
    {
        // Cleared before the release: in the other order the thread could wake, still read true
        // and go back to sleep, and join() would never return.
        running = false;
        woken.release();
        thread.join();
    }
};

TEST(MainThreadMailbox, EachTaskWakesTheServingThreadOnceAndRunsThereBeforeRunReturns)
{
    MainThreadMailbox mailbox;
    MainThread main(mailbox);
    for (int i = 0; i < 50; ++i) {
        std::thread::id ran_on;
        // ran_on is a plain local written on the other thread; reading it next is sound because
        // mailbox_run returns after the task has run.
        ASSERT_TRUE(mailbox_run(mailbox, [&] { ran_on = std::this_thread::get_id(); }));
        EXPECT_EQ(ran_on, main.thread.get_id());
    }
    EXPECT_EQ(mailbox.finished.load(), 50u);
    EXPECT_EQ(main.wake_ups.load(), 50);
}

TEST(MainThreadMailbox, ClosingReleasesAWaitingPosterAndTheTaskNeverRuns)
{
    MainThreadMailbox mailbox;  // nobody serves it
    std::atomic<bool> ran{false};
    std::atomic<int> result{-1};
    // The result starts at -1, so 0 and 1 both prove that mailbox_run returned.
    std::thread poster([&] { result = mailbox_run(mailbox, [&] { ran = true; }) ? 1 : 0; });
    while (mailbox.task.load() == nullptr) std::this_thread::yield();
    // Closing waits until the task is seen in the mailbox; an earlier close would test a refused
    // post instead of a waiting one.
    mailbox_close(mailbox);
    poster.join();
    EXPECT_EQ(result.load(), 0);
    EXPECT_FALSE(mailbox_serve(mailbox)) << "the poster took its task back";
    EXPECT_FALSE(ran.load());
}

TEST(MainThreadMailbox, ATaskTakenBeforeTheCloseCountsAsRun)
{
    MainThreadMailbox mailbox;
    std::atomic<int> result{-1};
    std::atomic<bool> ran{false};
    std::thread poster([&] { result = mailbox_run(mailbox, [&] { ran = true; }) ? 1 : 0; });
    while (mailbox.task.load() == nullptr) std::this_thread::yield();
    // The test thread plays the main thread here and runs the task itself, so the close that
    // follows comes too late to take it back.
    EXPECT_TRUE(mailbox_serve(mailbox));
    mailbox_close(mailbox);
    poster.join();
    EXPECT_TRUE(ran.load());
    EXPECT_EQ(result.load(), 1);
}

TEST(MainThreadMailbox, NothingIsPostedOnceClosed)
{
    MainThreadMailbox mailbox;
    mailbox_close(mailbox);
    bool ran = false;
    EXPECT_FALSE(mailbox_run(mailbox, [&] { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(mailbox.posted, 0u);
    EXPECT_FALSE(mailbox_serve(mailbox));
}

}  // namespace
