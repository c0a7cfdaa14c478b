#pragma once
// The window's messages after which raw input will not report the releases
// of the keys held now, so the global keys let every key go (raw_keys.h):
// the session locked or unlocked, or its console switched away or back
// (WM_WTSSESSION_CHANGE: the keys went to the secure desktop or to another
// session), and a keyboard unplugged (WM_INPUT_DEVICE_CHANGE, which raw
// input sends while the card listens). Desktop switches that are no session
// change (a UAC prompt, Ctrl+Alt+Del) are seen while listening by
// focus_watch.h.
//
// Windows sends WM_WTSSESSION_CHANGE only to a window registered for it;
// wtsapi32.dll is loaded for that by name, from the system folder.

#include <windows.h>

class RawKeys;

// Main thread, for the program's window: from its making to its end.
void watch_session_changes(HWND window);
void unwatch_session_changes(HWND window);

// The window's message handler: true when `message` was one of those (the
// keys are let go then).
bool let_go_of_missed_releases(RawKeys& keys, UINT message, WPARAM wparam);
