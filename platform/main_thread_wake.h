#pragma once
// How the other threads wake the main thread, which sleeps until there is
// work: a plain function and its context, so that it can be called from
// anywhere, a signal handler included. The back end that owns the main
// thread's sleep fills it in; without one, nothing is woken.

struct MainThreadWake {
    void (*wake)(void* context) = nullptr;
    void* context = nullptr;
};

inline void main_thread_wake(const MainThreadWake& waker)
{
    if (waker.wake != nullptr) waker.wake(waker.context);
}
