/*
 * Loads libXi once and hands every caller the same table. call_once makes later callers wait until
 * the table is complete.
 */
#include "backend_linux/xinput.h"

#include <dlfcn.h>

#include <mutex>

const XInput& xinput()
{
    static XInput library;
    static std::once_flag once;
    std::call_once(once, [] {
        // Never closed: the functions stay in use until the process ends.
        void* handle = dlopen("libXi.so.6", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) return;
        bool complete = true;
// One missing name keeps complete false for good, though the remaining names are still looked up;
// callers must check bound first.
#define BINGO_XINPUT_BIND(name)                                               \
    library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
    complete = complete && library.name != nullptr;
        BINGO_XINPUT_FUNCTIONS(BINGO_XINPUT_BIND)
#undef BINGO_XINPUT_BIND
        library.bound = complete;
    });
    return library;
}
