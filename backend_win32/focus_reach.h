#pragma once
// Whether the keys typed into the foreground window reach this program.
// Windows keeps raw input and key states of a window whose process runs at a
// higher integrity level from a program at a lower one (User Interface
// Privilege Isolation): a game started as administrator hides its keys from
// a card that was not.
//
// Told by the foreground process's mandatory integrity level against this
// program's own, both read from the processes' tokens. Windows lets any
// process open another with PROCESS_QUERY_LIMITED_INFORMATION, but not read
// the token of a process elevated above it, or of another account: a process
// or token that cannot be read counts as out of reach. advapi32.dll's token
// calls are looked up by name, so bingo.exe imports no more DLLs for them.

#include "platform/global_keys_caption.h"

FocusReach foreground_window_reach();
