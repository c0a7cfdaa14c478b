#pragma once
// How the page services meet the run-time error state. A page made for a test
// may have no error state: nothing is then ever pending and raised errors are
// dropped.

#include <cstdint>

#include "errors/error_state.h"
#include "screen/screen.h"

inline bool screen_error_pending(const Screen& screen)
{
    return screen.errors != nullptr && error_pending(*screen.errors);
}

inline void screen_raise_error(Screen& screen, std::uint32_t number)
{
    if (screen.errors != nullptr) raise_error(*screen.errors, number);
}

// The drawing services refuse the start-up text page: it has no pixels of its own.
inline bool screen_refuses_drawing(Screen& screen)
{
    if (screen_error_pending(screen)) return true;
    if (screen.mode == mode_text) {
        screen_raise_error(screen, error_code::illegal_function_call);
        return true;
    }
    return false;
}
