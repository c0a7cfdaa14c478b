#pragma once
// Xlib, bound at run time by name: the one table of the Xlib functions the
// program calls itself (the message box, the key-state query, the global
// keys, the screen's scale and work area, keeping the window on top, and
// showing the page), loaded once for the process. Looked up rather than
// linked, as SDL does it, so a machine without Xlib still starts and reports
// a numbered error.

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#define BINGO_XLIB_FUNCTIONS(X) \
    X(XOpenDisplay)             \
    X(XCloseDisplay)            \
    X(XDefaultScreen)           \
    X(XRootWindow)              \
    X(XDisplayWidth)            \
    X(XDisplayHeight)           \
    X(XDefaultColormap)         \
    X(XAllocColor)              \
    X(XBlackPixel)              \
    X(XCreateSimpleWindow)      \
    X(XDestroyWindow)           \
    X(XStoreName)               \
    X(XSetIconName)             \
    X(XInternAtom)              \
    X(XChangeProperty)          \
    X(XSetWMProtocols)          \
    X(XSetWMNormalHints)        \
    X(XSelectInput)             \
    X(XMapRaised)               \
    X(XSetInputFocus)           \
    X(XGetWindowAttributes)     \
    X(XLoadQueryFont)           \
    X(XFreeFont)                \
    X(XTextWidth)               \
    X(XCreateGC)                \
    X(XFreeGC)                  \
    X(XSetFont)                 \
    X(XSetForeground)           \
    X(XFillRectangle)           \
    X(XDrawRectangle)           \
    X(XDrawString)              \
    X(XNextEvent)               \
    X(XLookupString)            \
    X(XFlush)                   \
    X(XPending)                 \
    X(XEventsQueued)            \
    X(XConnectionNumber)        \
    X(XSetIOErrorHandler)       \
    X(XQueryKeymap)             \
    X(XKeysymToKeycode)         \
    X(XkbGetState)              \
    X(XResourceManagerString)   \
    X(XGetWindowProperty)       \
    X(XFree)                    \
    X(XSendEvent)               \
    X(XTranslateCoordinates)    \
    X(XMoveWindow)              \
    X(XQueryExtension)          \
    X(XGetEventData)            \
    X(XFreeEventData)           \
    X(XCreateWindow)            \
    X(XMapWindow)               \
    X(XCreatePixmap)            \
    X(XFreePixmap)              \
    X(XClearArea)               \
    X(XCreateImage)             \
    X(XPutImage)                \
    X(XSync)                    \
    X(XSetErrorHandler)

struct Xlib {
#define BINGO_XLIB_DECLARE(name) decltype(&::name) name = nullptr;
    BINGO_XLIB_FUNCTIONS(BINGO_XLIB_DECLARE)
#undef BINGO_XLIB_DECLARE
    // 0 when every function was found; error_code::library_missing when the
    // library is missing, error_code::function_missing when a function is.
    int result = 0;
};

// The process's binding, made at the first call (any thread).
const Xlib& xlib();

// A connection of the calling thread's own to the default display, or null.
// Without XInitThreads Xlib's few globals are unguarded; opening one
// connection at a time keeps two threads from meeting there.
Display* xlib_open_display(const Xlib& functions);
