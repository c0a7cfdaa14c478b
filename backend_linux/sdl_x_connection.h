#pragma once
// SDL's own connection to the X server, which the main thread sleeps on:
// its window's events arrive there. Kept apart from the program's headers,
// since Xlib's names clash with the page's.

class SdlXConnection {
public:
    // The connection's descriptor; -1 while SDL has no window yet.
    int descriptor();
    // Whether Xlib holds events it has read already (while SDL waited for
    // a reply): the descriptor then looks idle although work waits.
    bool events_read_already();

private:
    void* display();
    void* display_ = nullptr;
};
