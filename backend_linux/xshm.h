#pragma once
// libXext's MIT-SHM functions, bound at run time by name like Xlib
// (backend_linux/xlib.h): with them the page reaches the X server through
// shared memory instead of the connection; without libXext, or on a server
// without the extension, it goes through the connection.

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#define BINGO_XSHM_FUNCTIONS(X) \
    X(XShmQueryExtension)       \
    X(XShmCreateImage)          \
    X(XShmAttach)               \
    X(XShmDetach)               \
    X(XShmPutImage)             \
    X(XShmQueryVersion)         \
    X(XShmPixmapFormat)         \
    X(XShmCreatePixmap)

struct XShm {
#define BINGO_XSHM_DECLARE(name) decltype(&::name) name = nullptr;
    BINGO_XSHM_FUNCTIONS(BINGO_XSHM_DECLARE)
#undef BINGO_XSHM_DECLARE
    // Every function was found.
    bool bound = false;
};

// The process's binding, made at the first call (any thread).
const XShm& xshm();
