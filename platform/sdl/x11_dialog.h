#pragma once
// Our own small message box on Xlib: a caption, several body lines, Yes and
// No or a single OK, keyboard and mouse. It opens a Display connection of its
// own, so it blocks only the calling thread while the main thread goes on
// pumping the window's events.

#include <string>

#include "platform/dialog_model.h"

enum class MessageBoxResult { answered_yes, answered_no, answered_ok, not_shown };

// With no X display (or no Xlib) the text goes to standard error instead and
// the result is not_shown.
MessageBoxResult x11_message_box(const std::string& body, const std::string& caption, DialogButtons buttons);
