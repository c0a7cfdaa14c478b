#pragma once
// The page shown straight through X: a child window laid over the window SDL
// made, on a connection of its own, with the page's pixels in
// an image shared with the X server (MIT-SHM) where the server allows it,
// else sent over the connection. SDL keeps its window, its events and its
// surface, which the child covers; the frames no longer pass through SDL
// (and SDL 1.2 over SDL2 no longer renders each one).
//
// The child's background is a pixmap holding the picture, so the X server
// repaints it by itself wherever the window is uncovered: no thread wakes
// for that. Where the server shares pixmaps, that pixmap is the shared image
// itself; else the server copies the image's rows into a pixmap of its own.
// Nothing waits on the server: a frame's rows go out with one flush, and no
// word comes back. The server reads a shared image's rows when it gets to
// the request, usually long before the next frame writes the image. Were it
// slower, it could take rows of a newer frame, which only shows them a
// moment early: only changed areas are written, each with a request after
// it, so once the server has caught up the window shows the newest frame's
// pixels.
//
// open and close are the main thread's, as is SDL's window. pixels and
// show_area touch only the page's own connection, so while the window stays
// open any one thread at a time may call them (the application thread
// presents its own frames so, under PresentationShare::presenting).

#include <cstdint>
#include <memory>
#include <optional>

// Kept apart from the program's headers, since Xlib's names clash with the
// page's.

// The image's layout: rows `pitch` bytes apart, 32 bits a pixel, each
// channel at the bits of its mask.
struct X11PageFormat {
    int pitch = 0;
    std::uint32_t red_mask = 0;
    std::uint32_t green_mask = 0;
    std::uint32_t blue_mask = 0;
};

class X11PageWindow {
public:
    X11PageWindow();
    ~X11PageWindow();
    X11PageWindow(const X11PageWindow&) = delete;
    X11PageWindow& operator=(const X11PageWindow&) = delete;

    // Over SDL's window as it is now (after SDL_SetVideoMode), `width` by
    // `height`. Nothing when the page cannot be shown this way (no X11
    // window, no connection, a display that is not 24 bits of colour in 32
    // bits a pixel): SDL's surface is used then.
    std::optional<X11PageFormat> open(int width, int height);
    // Before SDL changes its window: the child and its image go.
    void close();
    bool is_open() const;

    // The image's pixels.
    std::uint8_t* pixels();
    // Shows the image's pixels in columns left to left + width - 1 of rows
    // top to top + height - 1 once sent; several calls may follow one
    // pixels().
    void show_area(int left, int top, int width, int height);
    // Sends the areas shown since the last send to the server, in one flush.
    void send();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
