// WM_PAINT against a presentation on another thread: the whole picture is
// owed to the next presentation when the lock is taken, and never lost.
#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>

#include "backend_win32/repaint_debt.h"

namespace {

// A thread that takes the presenting lock and holds it until released, as
// the application thread does while it shows a frame.
class PresentingThread {
public:
    explicit PresentingThread(std::recursive_mutex& presenting)
        : thread_([this, &presenting] {
              const std::lock_guard lock(presenting);
              holding_.set_value();
              release_.get_future().wait();
              if (present_) took_whole_ = debt_->take();
          })
    {
        holding_future_.wait();
    }
    // Lets go of the lock, presenting a frame first if asked to.
    void finish(RepaintDebt* debt_to_take)
    {
        debt_ = debt_to_take;
        present_ = debt_to_take != nullptr;
        release_.set_value();
        thread_.join();
    }
    bool took_whole() const { return took_whole_; }

private:
    // Promises, not latches: libstdc++'s atomic waits are not reliable on
    // Windows.
    std::promise<void> holding_;
    std::future<void> holding_future_ = holding_.get_future();
    std::promise<void> release_;
    RepaintDebt* debt_ = nullptr;
    bool present_ = false;
    bool took_whole_ = false;
    std::thread thread_;
};

TEST(RepaintDebt, APaintWhileAnotherThreadPresentsOwesTheWholePictureToItsPresentation)
{
    std::recursive_mutex presenting;
    RepaintDebt debt;
    int drawn = 0;
    PresentingThread application(presenting);
    EXPECT_FALSE(debt.paint(presenting, [&] { ++drawn; }));
    EXPECT_EQ(drawn, 0);
    EXPECT_TRUE(debt.owed());
    application.finish(&debt);
    EXPECT_TRUE(application.took_whole());
    EXPECT_FALSE(debt.owed());
    // Paid once: the presentation after draws only its rows again.
    EXPECT_FALSE(debt.take());
}

TEST(RepaintDebt, ADebtNoPresentationTookIsPaintedByTheWindowsThreadOnItsReturn)
{
    std::recursive_mutex presenting;
    RepaintDebt debt;
    int drawn = 0;
    PresentingThread application(presenting);
    EXPECT_FALSE(debt.paint(presenting, [&] { ++drawn; }));
    // The presentation had looked at the debt already, and no other comes.
    application.finish(nullptr);
    ASSERT_TRUE(debt.owed());
    EXPECT_TRUE(debt.paint(presenting, [&] { ++drawn; }));
    EXPECT_EQ(drawn, 1);
    EXPECT_FALSE(debt.owed());
    EXPECT_FALSE(debt.take());
}

TEST(RepaintDebt, TheWindowsThreadPaintsAtOnceWhenTheLockIsFreeOrItsOwn)
{
    std::recursive_mutex presenting;
    RepaintDebt debt;
    int drawn = 0;
    debt.owe();  // frames left undrawn while the window was minimised
    EXPECT_TRUE(debt.paint(presenting, [&] { ++drawn; }));
    EXPECT_FALSE(debt.owed());
    {
        // A change of the window on its own thread, which presents meanwhile.
        const std::lock_guard lock(presenting);
        EXPECT_TRUE(debt.paint(presenting, [&] { ++drawn; }));
    }
    EXPECT_EQ(drawn, 2);
    EXPECT_FALSE(debt.owed());
}

}  // namespace
