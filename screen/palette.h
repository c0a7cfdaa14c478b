#pragma once
// The standard VGA 256-colour palette of mode 13h, widened to 8 bits a channel.

#include "screen/screen.h"

extern const Palette default_palette;
