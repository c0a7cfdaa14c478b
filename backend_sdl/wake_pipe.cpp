/*
 * Opens, signals and drains a self-pipe; a WakePipe that never opened keeps its -1 ends, making
 * the other two calls do nothing.
 */
#include "backend_sdl/wake_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>

bool wake_pipe_open(WakePipe& pipe)
{
    std::array<int, 2> ends{-1, -1};
    if (pipe2(ends.data(), O_NONBLOCK | O_CLOEXEC) != 0) return false;
    pipe.read_end = ends[0];
    pipe.write_end = ends[1];
    return true;
}

void wake_pipe_signal(void* pipe)
{
    const int end = static_cast<const WakePipe*>(pipe)->write_end;
    if (end < 0) return;
    const char byte = 1;
    // Full (EAGAIN): the reader has bytes waiting already.
    [[maybe_unused]] const ssize_t written = write(end, &byte, 1);
}

void wake_pipe_drain(const WakePipe& pipe)
{
    if (pipe.read_end < 0) return;
    std::array<char, 64> bytes{};
    // Ends when the empty pipe returns EAGAIN; a blocking read end would hang here.
    while (read(pipe.read_end, bytes.data(), bytes.size()) > 0) {
    }
}
