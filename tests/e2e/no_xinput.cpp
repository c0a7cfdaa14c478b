// A library to preload (LD_PRELOAD) into the program under test: dlopen()
// refuses libXi, as on a system without it, so the program sees no XInput 2
// and its global keys must fall back to asking for the key state. Every
// other library loads as usual. Each refusal is noted on standard error with
// the file of the code that asked (SDL2 may ask for libXi too), so a test can
// see that the program itself met one.

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <string>

extern "C" void* dlopen(const char* file, int mode) noexcept
{
    if (file != nullptr && std::strstr(file, "libXi.so") != nullptr) {
        Dl_info caller{};
        const bool known = dladdr(__builtin_return_address(0), &caller) != 0 && caller.dli_fname != nullptr;
        const std::string note = std::string("no_xinput: dlopen(libXi) refused, asked from ") +
                                 (known ? caller.dli_fname : "?") + "\n";
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, note.data(), note.size());
        return nullptr;
    }
    using Dlopen = void* (*)(const char*, int);
    static const auto real_dlopen = reinterpret_cast<Dlopen>(dlsym(RTLD_NEXT, "dlopen"));
    return real_dlopen(file, mode);
}
