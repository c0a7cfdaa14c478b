#pragma once
// A text is a byte string: any byte may occur, NUL included, with no
// terminator and no character-set conversion. Texts are values.

#include <string>

using Text = std::string;
