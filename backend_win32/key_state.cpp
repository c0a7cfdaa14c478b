// The key-state query: GetKeyState and GetAsyncKeyState, bound by name from
// user32.dll once for the process and never released.
//
// GetKeyState answers from the calling thread's own input queue, so it
// cannot see keys typed into another program: asked here, the arrow and
// keypad keys answer from GetAsyncKeyState, the system-wide state. (The
// card's global keys come from raw input instead: raw_keys.h.) The lock and
// modifier keys stay with GetKeyState, whose toggle bit the keyboard layer
// needs and whose state matches the key messages being read.

#include <windows.h>

#include "backend_win32/win32_back_end.h"
#include "errors/error_codes.h"
#include "keyboard/windows_virtual_keys.h"

namespace {

using KeyStateFunction = SHORT(WINAPI*)(int);

struct User32Binding {
    int result = 0;
    KeyStateFunction key_state = nullptr;
    KeyStateFunction async_key_state = nullptr;
};

KeyStateFunction bound(HMODULE module, const char* name)
{
    return reinterpret_cast<KeyStateFunction>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

User32Binding bind_user32()
{
    User32Binding binding;
    HMODULE user32 = LoadLibraryA("user32.dll");
    if (user32 == nullptr) {
        binding.result = static_cast<int>(error_code::library_missing);
        return binding;
    }
    binding.key_state = bound(user32, "GetKeyState");
    binding.async_key_state = bound(user32, "GetAsyncKeyState");
    if (binding.key_state == nullptr || binding.async_key_state == nullptr) {
        binding.result = static_cast<int>(error_code::function_missing);
    }
    return binding;
}

bool is_polled_global_key(VirtualKey virtual_key)
{
    switch (virtual_key) {
    case virtual_key::left:
    case virtual_key::up:
    case virtual_key::right:
    case virtual_key::down:
    case virtual_key::keypad_3:
    case virtual_key::keypad_decimal: return true;
    default: return false;
    }
}

}  // namespace

int Win32BackEnd::bind_key_state(KeyStateQuery& query)
{
    // Bound once; both threads' queries share it.
    static const User32Binding binding = bind_user32();
    if (binding.result != 0) return binding.result;
    query = [](VirtualKey virtual_key) -> std::int16_t {
        const int code = static_cast<int>(virtual_key);
        if (is_polled_global_key(virtual_key)) {
            // Only "down" counts: its low bit says "pressed since the last
            // call", which is not a toggle.
            return static_cast<std::int16_t>(binding.async_key_state(code) & 0x8000);
        }
        return binding.key_state(code);
    };
    return 0;
}
