#pragma once
// The window icon as a Windows icon file (.ico): one 32 by 32 image of 256
// colours from the default palette, with its transparency mask. The Windows
// build puts it into bingo.exe; backend_win32/bingo.ico is this file,
// written by bingo_write_icon.

#include <cstdint>
#include <vector>

#include "presentation/window_icon.h"

std::vector<std::uint8_t> window_icon_file(const WindowIcon& icon);
