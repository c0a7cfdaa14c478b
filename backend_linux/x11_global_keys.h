#pragma once
// The card's global keys on X11: keys are known by their keycode, so Num
// Lock and Shift change nothing.
//
// While listening, a connection of its own receives the server's XInput 2
// raw key events (selected on the root window, so they come whatever window
// has the focus). The main thread watches that connection in its sleep and
// reads the events as they come (events_descriptor, read_events), so a poll
// of the application's costs no system call, and a key pressed and released
// between two polls still counts at the next one. A server without XInput
// 2, or a system without libXi, leaves the old way: each poll asks the
// server for the key state (XQueryKeymap), and a tap between polls can be
// missed. Not listening, the program hears no key of another window.
//
// Any thread may call it; a lock keeps the calls apart.
//
// Kept apart from the program's headers, since Xlib's names clash with the
// page's.

#include <memory>
#include <mutex>
#include <span>

#include "keyboard/global_key_names.h"

class X11GlobalKeys {
public:
    X11GlobalKeys();
    ~X11GlobalKeys();
    X11GlobalKeys(const X11GlobalKeys&) = delete;
    X11GlobalKeys& operator=(const X11GlobalKeys&) = delete;

    // Follows `keys` from now on; no keys: stops, and closes the connection.
    void listen(std::span<const PhysicalKey> keys);
    // Whether `key` was down at any moment since it was last asked about;
    // false for a key not listened for.
    bool down(const PhysicalKey& key);

    // The connection whose events read_events takes; -1 when there is none
    // to watch (not listening, or no raw events).
    int events_descriptor();
    // Takes the events that reached the connection, without waiting.
    void read_events();

private:
    std::mutex mutex_;
    struct Listening;
    std::unique_ptr<Listening> listening_;
};
