#pragma once
// Keeping the window above the others (--on-top): the window manager's
// "above" state, asked for as the window manager protocol says a client
// changes the state of a mapped window. Without a window manager nothing
// stacks windows and the request is simply not heard. The error dialog
// opens above it all the same: it asks for the same state before it maps,
// and the newer of two windows above the others goes in front.

// For SDL's window as it is now, on SDL's connection (main thread). Asked
// again whenever the window opens anew: SDL may have made a new window, and
// a window manager forgets the state of a window unmapped for full screen.
void x11_keep_sdl_window_above();
