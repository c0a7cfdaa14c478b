#pragma once
// libXi's XInput 2 functions the global keys need, bound at run time by name
// like Xlib (backend_linux/xlib.h): the program neither links libXi nor needs
// it; without it the global keys keep asking the server for the key state.

#include <X11/extensions/XInput2.h>

#define BINGO_XINPUT_FUNCTIONS(X) \
    X(XIQueryVersion)             \
    X(XISelectEvents)

struct XInput {
#define BINGO_XINPUT_DECLARE(name) decltype(&::name) name = nullptr;
    BINGO_XINPUT_FUNCTIONS(BINGO_XINPUT_DECLARE)
#undef BINGO_XINPUT_DECLARE
    // Every function was found.
    bool bound = false;
};

// The process's binding, made at the first call (any thread).
const XInput& xinput();
