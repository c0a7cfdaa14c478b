#pragma once
// The pixels per inch that X programs take from the X resources: the value
// of Xft.dpi in the resource text the X server keeps for the desktop (the
// root window's RESOURCE_MANAGER, as xrdb and the desktops' settings
// daemons write it). Desktops set it from their scale setting, so a program
// following it comes up as large as the player's other programs.

#include <optional>
#include <string_view>

// Xft.dpi's value from `resources` ("name:\tvalue" lines), without its
// fraction: the factor of the display scale rounds the same either way
// (scale_of_dpi). Nothing when no line sets it to a positive number; the
// last such line wins, as a later one does in Xlib's own reading.
std::optional<int> xft_dpi_of_resources(std::string_view resources);
