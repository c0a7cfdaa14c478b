#pragma once
// What a Windows message box should look like under Wine, for comparing
// with the boxes a program under test shows. Wine draws message boxes with
// its own fonts and layout, so the expected picture is a box of Wine's own
// with the same texts, buttons and icon, shown by Wine's script host
// (wscript), with the Common Controls 6 that bingo.exe asks for, and
// screenshot the way the harness screenshots any window.

#include <string>

#include "xwd_image.h"

// The inside of a Wine message box with Yes and No buttons and the question
// icon, Yes the default. Needs no other box with this caption open. Throws
// std::runtime_error when the box does not show or does not go away.
Image wine_yes_no_box_picture(const std::string& body, const std::string& caption);
// The same with an OK button and the error icon.
Image wine_error_box_picture(const std::string& body, const std::string& caption);
