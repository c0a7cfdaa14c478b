#pragma once
// The main loop's host on SDL 1.2 and X11: the main thread sleeps in poll()
// on its wake pipe and on the X connection that SDL reads its events from.

#include "platform/main_loop.h"
#include "platform/sdl/sdl_x_connection.h"

struct Program;

class SdlLoopHost final : public MainLoopHost {
public:
    explicit SdlLoopHost(Program& program) : program_(program) {}
    std::uint32_t ticks() override;
    void wait_for_work(std::optional<std::uint32_t> deadline, bool window_events) override;
    bool pump_events() override;
    std::optional<std::uint32_t> next_timed_pass() override;
    void honour_exit_request() override;

private:
    Program& program_;
    SdlXConnection x_;
};
