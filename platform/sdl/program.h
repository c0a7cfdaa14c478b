#pragma once
// The whole process around an application routine: start-up, the main loop
// on the main thread, the application thread running `routine`, and the
// shutdown. Returns the process exit code.

#include <functional>

struct Runtime;

using ApplicationRoutine = std::function<void(Runtime&)>;

int run_program(const ApplicationRoutine& routine);
