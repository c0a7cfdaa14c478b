#pragma once
// Keeping SDL's window inside the work area when it opens anew at another
// size. A window grows from its top left corner: the start-up page, taller
// than the program's, takes a smaller factor, so the program's page comes
// wider and may reach past the screen's right edge. The window moves back
// as far as needed, no further.

struct XWorkArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Main thread, after a windowed surface opened.
void x11_keep_sdl_window_inside(const XWorkArea& area);
