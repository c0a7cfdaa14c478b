#pragma once
// The whole process around an application routine: start-up, the main loop
// on the main thread, the application thread running `routine`, and the
// shutdown. Returns the process exit code.

#include <functional>

struct Runtime;

using ApplicationRoutine = std::function<void(Runtime&)>;

// `frame_shown`, when given, is called on the main thread after each frame
// reached the window (the frame probe times them).
int run_program(const ApplicationRoutine& routine, std::function<void(const Runtime&)> frame_shown = {});
