#pragma once
// What Break and Pause do to the running program, through the lifecycle
// flags the three threads share: Break ends the application, Pause suspends
// it at its next statement boundary until the next key. A queued key wakes
// the application thread where it sleeps until one comes (a prompt).

#include "keyboard/program_keys.h"
#include "platform/lifecycle.h"

class LifecycleKeys final : public ProgramKeys {
public:
    explicit LifecycleKeys(Lifecycle& lifecycle) : lifecycle_(lifecycle) {}

    void end_program() override;
    void suspend_program() override;
    bool resume_program() override;
    void key_queued() override;

private:
    Lifecycle& lifecycle_;
};
