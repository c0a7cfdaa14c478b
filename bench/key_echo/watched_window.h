#pragma once
// One program window on the X display, watched and typed into from outside
// as a screen recorder and a keyboard would: found by its caption, every
// change to its pixels heard through the DAMAGE extension, its pixels read
// back with GetImage, keys sent through the XTEST extension. It relies on
// nothing inside the program, so every build of the program is measured
// alike.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "rgb_image.h"

using EchoClock = std::chrono::steady_clock;

class WatchedWindow {
public:
    // Waits up to `wait` for a viewable window with exactly this caption.
    // Throws std::runtime_error when there is no display, the server lacks
    // DAMAGE or XTEST, or no such window appears.
    WatchedWindow(const std::string& caption, EchoClock::duration wait);

    WindowArea whole() const { return {0, 0, width_, height_}; }

    // Gives the window the keyboard focus and waits until it has it.
    void focus();

    // When the next change to the window's pixels was heard, or nothing if
    // none came before the deadline.
    std::optional<EchoClock::time_point> next_damage(EchoClock::time_point deadline);
    // Forgets every change the server has reported until now.
    void forget_damage();

    // The pixels of the area as they are on the server now.
    RgbImage read(const WindowArea& area);

    void key_press(KeySym key);
    void key_release(KeySym key);

private:
    void send_key(KeySym key, bool down);

    struct DisplayCloser {
        void operator()(Display* display) const { XCloseDisplay(display); }
    };
    // Closing the connection frees what the tool made on the server.
    std::unique_ptr<Display, DisplayCloser> connection_;
    Display* display_ = nullptr;  // connection_, for short
    Window captioned_ = 0;
    // Where the program's pixels are: the captioned window, or the child of
    // the same size that classic SDL 1.2 draws into.
    Window drawn_ = 0;
    Colormap colormap_ = 0;
    int width_ = 0;
    int height_ = 0;
    int damage_event_base_ = 0;
};
