#pragma once
// Our own small message box on Xlib: a caption, several body lines, Yes and
// No or a single OK, keyboard and mouse. It opens a Display connection of its
// own, so it blocks only the calling thread while the main thread goes on
// pumping the window's events.

#include <string>

#include "platform/dialog_model.h"
#include "platform/message_box_result.h"

// With no X display (or no Xlib) the text goes to standard error instead and
// the result is not_shown.
MessageBoxResult x11_message_box(const std::string& body, const std::string& caption, DialogButtons buttons);

// Closes every open box (its call returns cancelled) and keeps new ones from
// opening: the process is ending. Any thread.
void x11_message_box_cancel_all();

// From now on, losing the X server ends the process at once with status 1,
// without exit handlers that would use the dead connection.
void x11_end_process_on_lost_display();
