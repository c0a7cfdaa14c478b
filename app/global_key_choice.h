#pragma once
// Which physical key does what on the card while global keys are on: one key
// for each of the six actions, in the order the poll asks about them (a key
// further down wins over one above it). The player may choose other keys
// (--global-keys, app/global_keys_option.h); these are the defaults.

#include <array>
#include <cstddef>
#include <string_view>

#include "keyboard/global_key_names.h"

inline constexpr std::size_t global_action_count = 6;

// The actions by the names the option gives them, in the poll's order.
inline constexpr std::array<std::string_view, global_action_count> global_action_names{
    "up", "down", "left", "right", "space", "enter"};

using GlobalKeySet = std::array<PhysicalKey, global_action_count>;

// The arrows, keypad 3 for the Space mark and the keypad's decimal point for
// the Enter mark.
GlobalKeySet default_global_keys();
