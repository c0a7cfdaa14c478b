#pragma once
// Functions of the system's DLLs that bingo.exe does not import: those of a
// newer Windows than the oldest it runs on, and those of DLLs it needs only
// now and then (wtsapi32, advapi32), so that its import table names only the
// DLLs every Windows loads for a windowed program.

#include <windows.h>

// A function of a system DLL, or null where this Windows lacks it.
template <typename Function>
Function system_function(const wchar_t* dll, const char* name)
{
    HMODULE module = GetModuleHandleW(dll);
    // Only from the system folder: never a DLL of that name planted beside the program.
    if (module == nullptr) module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
