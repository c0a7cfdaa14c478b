/*
 * Fills one process-wide table of shared-memory functions from libXext on first use; a failed load
 * is remembered, not retried.
 */
#include "backend_linux/xshm.h"

#include <dlfcn.h>

#include <mutex>

const XShm& xshm()
{
    static XShm library;
    static std::once_flag once;
    std::call_once(once, [] {
        // Never closed: the functions stay in use until the process ends.
        void* handle = dlopen("libXext.so.6", RTLD_NOW | RTLD_LOCAL);
        // bound stays false and the pointers null, which tells callers to do without shared
        // memory.
        if (handle == nullptr) return;
        bool complete = true;
#define BINGO_XSHM_BIND(name)                                                 \
    library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
    complete = complete && library.name != nullptr;
        BINGO_XSHM_FUNCTIONS(BINGO_XSHM_BIND)
#undef BINGO_XSHM_BIND
        library.bound = complete;
    });
    return library;
}
