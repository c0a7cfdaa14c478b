#pragma once
// The main thread's wake-up on this system: a pipe whose read end the main
// thread sleeps on beside the X connection. Any thread wakes it by writing a
// byte, a signal handler included (write is safe there).

struct WakePipe {
    int read_end = -1;
    int write_end = -1;
};

// Both ends non-blocking and closed on exec. False when the system gives no
// pipe; the main thread then sleeps in short steps instead.
bool wake_pipe_open(WakePipe& pipe);

// A MainThreadWake for `pipe` (a WakePipe*): writes one byte. A full pipe
// is already readable, which is all a wake-up needs.
void wake_pipe_signal(void* pipe);

// Empties the pipe after the main thread woke.
void wake_pipe_drain(const WakePipe& pipe);
