#pragma once
// Text that an X client drew with the server's built-in "fixed" font (the
// program's message boxes do), read back from a screenshot: the text is drawn
// with the same font on the same server into a picture of the test's own, and
// looked for pixel for pixel among the screenshot's black pixels.

#include <string>

#include "xwd_image.h"

// True when `image` shows `text` in black in the "fixed" font, anywhere.
// Throws std::runtime_error when the display or the font cannot be had.
bool image_shows_fixed_font_text(const Image& image, const std::string& text);
