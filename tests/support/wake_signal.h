#pragma once
// What a test's stand-in main thread sleeps on: each release lets one
// acquire through. A counting semaphore made of a mutex and a condition
// variable, which behave the same on every system the tests run on.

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
        released_.wait(lock, [this] { return count_ > 0; });
        --count_;
    }
    // False when nothing was released within `time`.
    bool try_acquire_for(std::chrono::milliseconds time)
    {
        std::unique_lock lock(mutex_);
        if (!released_.wait_for(lock, time, [this] { return count_ > 0; })) return false;
        --count_;
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    std::uint64_t count_ = 0;
};
