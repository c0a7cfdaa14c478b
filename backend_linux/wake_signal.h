#pragma once
// The main thread's wake-up on this system: an event counter (eventfd) that
// the main thread sleeps on beside the X connection, and a timer beside it
// for a frame's wake-up. Any thread wakes it by raising the counter, a
// signal handler included (a write is safe there).
//
// A frame is handed over just before the application thread goes to sleep.
// Woken at once, the main thread could take the processor from it in the
// last moment before its sleep; the frame's wake-up comes a tenth of a
// millisecond later instead, from the timer, when the application thread
// sleeps.

struct WakeSignal {
    int counter = -1;
    int frame_timer = -1;
};

// Both non-blocking and closed on exec. False when the system gives no
// counter; the main thread then sleeps in short steps instead. Without a
// timer, frames wake the main thread at once.
bool wake_signal_open(WakeSignal& signal);

// A MainThreadWake for `signal` (a WakeSignal*): raises the counter.
void wake_signal_raise(void* signal);

// A MainThreadWake for `signal`: raises the counter a moment from now.
void wake_signal_raise_soon(void* signal);

// Resets the counter and the timer after the main thread woke, those that
// its sleep found raised.
void wake_signal_clear(const WakeSignal& signal, bool counter_raised, bool timer_expired);
