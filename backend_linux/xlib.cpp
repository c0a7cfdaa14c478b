/*
 * Binds the shared Xlib table once, and opens connections one at a time for callers on several
 * threads. A failed load is kept in result and not tried again.
 */
#include "backend_linux/xlib.h"

#include <dlfcn.h>

#include <mutex>

#include "errors/error_state.h"

const Xlib& xlib()
{
    static Xlib library;
    static std::once_flag once;
    std::call_once(once, [] {
        // Never closed: the functions stay in use until the process ends.
        void* handle = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            library.result = static_cast<int>(error_code::library_missing);
            return;
        }
        bool complete = true;
// After a missing function the table is only partly filled, so result must be 0 before any pointer
// is called.
#define BINGO_XLIB_BIND(name)                                                 \
    library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
    complete = complete && library.name != nullptr;
        BINGO_XLIB_FUNCTIONS(BINGO_XLIB_BIND)
#undef BINGO_XLIB_BIND
        if (!complete) library.result = static_cast<int>(error_code::function_missing);
    });
    return library;
}

Display* xlib_open_display(const Xlib& functions)
{
    // Guards only calls made through this function, not direct uses of XOpenDisplay.
    static std::mutex opening;
    const std::lock_guard lock(opening);
    return functions.XOpenDisplay(nullptr);
}
