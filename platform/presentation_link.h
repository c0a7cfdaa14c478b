#pragma once
// The part of the Runtime that the presentation step reads and writes.

#include "platform/runtime.h"
#include "screen/presenter.h"

inline PresentationLink presentation_link(Runtime& runtime)
{
    return {runtime.page,         runtime.page_serial, runtime.page_change, runtime.full_screen_requests,
            runtime.window_mode, runtime.lifecycle.auto_present};
}
