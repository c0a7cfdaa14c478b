// The mailbox through which the application thread has the main thread do
// its window work: tasks run on the serving thread, closing releases a waiting poster.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/main_thread_mailbox.h"

namespace {

using namespace std::chrono_literals;

// Serves the mailbox on its own thread until told to stop, like the main loop.
struct MainThread {
    MainThreadMailbox& mailbox;
    std::atomic<bool> running{true};
    std::thread thread;

    explicit MainThread(MainThreadMailbox& m) : mailbox(m)
    {
        thread = std::thread([this] {
            while (running) mailbox_serve_for(mailbox, 15ms);
        });
    }
    ~MainThread()
    {
        running = false;
        mailbox_wake(mailbox);
        thread.join();
    }
};

TEST(MainThreadMailbox, ATaskRunsOnTheServingThreadBeforeRunReturns)
{
    MainThreadMailbox mailbox;
    MainThread main(mailbox);
    for (int i = 0; i < 50; ++i) {
        std::thread::id ran_on;
        ASSERT_TRUE(mailbox_run(mailbox, [&] { ran_on = std::this_thread::get_id(); }));
        EXPECT_EQ(ran_on, main.thread.get_id());
    }
    EXPECT_EQ(mailbox.finished, 50u);
}

TEST(MainThreadMailbox, ClosingReleasesAWaitingPosterAndTheTaskNeverRuns)
{
    MainThreadMailbox mailbox;  // nobody serves it
    std::atomic<bool> ran{false};
    std::atomic<int> result{-1};
    std::thread poster([&] { result = mailbox_run(mailbox, [&] { ran = true; }) ? 1 : 0; });
    while (true) {
        std::lock_guard lock(mailbox.mutex);
        if (mailbox.posted == 1) break;
    }
    mailbox_close(mailbox);
    poster.join();
    EXPECT_EQ(result.load(), 0);
    mailbox_serve_for(mailbox, 1ms);
    EXPECT_FALSE(ran.load());
}

TEST(MainThreadMailbox, NothingIsPostedOnceClosed)
{
    MainThreadMailbox mailbox;
    mailbox_close(mailbox);
    bool ran = false;
    EXPECT_FALSE(mailbox_run(mailbox, [&] { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(mailbox.posted, 0u);
}

TEST(MainThreadMailbox, ServingWithNothingPostedReturnsAfterItsTime)
{
    MainThreadMailbox mailbox;
    const auto start = std::chrono::steady_clock::now();
    mailbox_serve_for(mailbox, 5ms);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 5ms);
}

TEST(MainThreadMailbox, AWakeEndsTheServingEarly)
{
    MainThreadMailbox mailbox;
    std::thread waker([&] { mailbox_wake(mailbox); });
    waker.join();
    mailbox_serve_for(mailbox, 24h);  // returns only because of the wake
    EXPECT_FALSE(mailbox.woken);
}

}  // namespace
