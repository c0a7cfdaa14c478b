#pragma once
// What a test's stand-in main thread sleeps on: each release lets one
// acquire through. A counting semaphore made of a mutex and a condition
// variable, which behave the same on every system the tests run on. A test
// can also wait until a thread sleeps on it with nothing released, after
// which only a release wakes that thread.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

class WakeSignal {
public:
    void release()
    {
        {
            std::lock_guard lock(mutex_);
            ++count_;
        }
        released_.notify_all();
    }
    void acquire()
    {
        std::unique_lock lock(mutex_);
        const Sleeper sleeper(*this);
        released_.wait(lock, [this] { return count_ > 0; });
        --count_;
    }
    // False when nothing was released within `time`.
    bool try_acquire_for(std::chrono::milliseconds time)
    {
        std::unique_lock lock(mutex_);
        const Sleeper sleeper(*this);
        if (!released_.wait_for(lock, time, [this] { return count_ > 0; })) return false;
        --count_;
        return true;
    }
    // Waits until a thread sleeps in acquire or try_acquire_for and nothing
    // is released that would wake it.
    void wait_until_asleep()
    {
        std::unique_lock lock(mutex_);
        sleepers_changed_.wait(lock, [this] { return asleep(); });
    }

private:
    // Counts a thread in acquire or try_acquire_for, under the mutex. One
    // that finds a release waiting leaves without giving up the mutex, so
    // it is never seen asleep.
    struct Sleeper {
        WakeSignal& signal;
        explicit Sleeper(WakeSignal& s) : signal(s)
        {
            ++signal.sleepers_;
            signal.sleepers_changed_.notify_all();
        }
        ~Sleeper() { --signal.sleepers_; }
        Sleeper(const Sleeper&) = delete;
        Sleeper& operator=(const Sleeper&) = delete;
    };
    bool asleep() const { return sleepers_ > 0 && count_ == 0; }

    std::mutex mutex_;
    std::condition_variable released_;
    std::condition_variable sleepers_changed_;
    std::uint64_t count_ = 0;
    int sleepers_ = 0;
};
