// poke.exe: a Windows test program of the end-to-end tests under Wine that
// does to bingo.exe's window what only a real PC would: sends it the
// messages Windows sends on a locked screen, a change of the display and the
// like, reads back how the window stands, and raises a fault in the running program from outside (the shipped
// program has no trigger of its own). Run in the same Wine prefix as bingo.exe:
//
//     poke.exe COMMAND [ARGUMENTS...]
//
// Each command prints one line of results and exits with 0; 1 when it
// failed (no window, a call refused), 2 for a command line it does not know.
// The window is the one captioned "Tavrick's BINGO!". A new command (one
// that reads the window back, say) is one function and one row of the table
// below. A message whose lparam points at a structure needs the structure in
// bingo.exe's memory (VirtualAllocEx, WriteProcessMemory): Windows copies
// such data across processes only for the messages it knows to.

#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const wchar_t* bingo_caption = L"Tavrick's BINGO!";

using Arguments = std::vector<std::string_view>;

struct Failure {
    std::string what;
};

HWND bingo_window()
{
    HWND window = FindWindowW(nullptr, bingo_caption);
    if (window == nullptr) throw Failure{"no window captioned Tavrick's BINGO!"};
    return window;
}

// A number as C writes it: decimal, 0x hexadecimal, a leading minus.
std::optional<long long> number_of(std::string_view text)
{
    const std::string copy(text);
    char* end = nullptr;
    const long long value = std::strtoll(copy.c_str(), &end, 0);
    if (copy.empty() || end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

long long number_argument(const Arguments& arguments, std::size_t index)
{
    const auto value = index < arguments.size() ? number_of(arguments[index]) : std::nullopt;
    if (!value) throw Failure{"argument " + std::to_string(index + 1) + " is not a number"};
    return *value;
}

// send MESSAGE WPARAM LPARAM: SendMessageW to the window, which returns once
// the window's thread has handled it; prints "result N".
void send(const Arguments& arguments)
{
    const auto message = static_cast<UINT>(number_argument(arguments, 0));
    const auto wparam = static_cast<WPARAM>(number_argument(arguments, 1));
    const auto lparam = static_cast<LPARAM>(number_argument(arguments, 2));
    const LRESULT result = SendMessageW(bingo_window(), message, wparam, lparam);
    std::printf("result %lld\n", static_cast<long long>(result));
}

// The program that owns the window, opened to start a thread in it.
struct WindowProcess {
    DWORD id = 0;
    HANDLE handle = nullptr;
    ~WindowProcess()
    {
        if (handle != nullptr) CloseHandle(handle);
    }
};

void open_window_process(WindowProcess& process)
{
    GetWindowThreadProcessId(bingo_window(), &process.id);
    constexpr DWORD access = PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION | PROCESS_VM_OPERATION |
                             PROCESS_VM_READ | PROCESS_VM_WRITE;
    process.handle = OpenProcess(access, FALSE, process.id);
    if (process.handle == nullptr) throw Failure{"the window's process cannot be opened"};
}

// Where the program file itself lies in the process: the first module of a
// snapshot of its modules.
std::uintptr_t program_image_base(DWORD process_id)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, process_id);
    if (snapshot == INVALID_HANDLE_VALUE) throw Failure{"no snapshot of the process's modules"};
    MODULEENTRY32W module{};
    module.dwSize = sizeof(module);
    const bool found = Module32FirstW(snapshot, &module) != FALSE;
    CloseHandle(snapshot);
    if (!found) throw Failure{"the process has no modules"};
    return reinterpret_cast<std::uintptr_t>(module.modBaseAddr);
}

template <typename Value>
Value read_from(HANDLE process, std::uintptr_t address)
{
    Value value{};
    SIZE_T read = 0;
    if (!ReadProcessMemory(process, reinterpret_cast<const void*>(address), &value, sizeof(value), &read) ||
        read != sizeof(value)) {
        throw Failure{"the process's memory cannot be read"};
    }
    return value;
}

std::vector<unsigned char> read_bytes(HANDLE process, std::uintptr_t address, std::size_t size)
{
    std::vector<unsigned char> bytes(size);
    SIZE_T read = 0;
    if (!ReadProcessMemory(process, reinterpret_cast<const void*>(address), bytes.data(), size, &read)) {
        throw Failure{"the program's code cannot be read"};
    }
    bytes.resize(read);
    return bytes;
}

// The address of a `div ecx` (F7 F1) or `idiv ecx` (F7 F9) in the program's
// own code: the bytes decode as that instruction from there, whatever
// instruction they are part of otherwise.
std::uintptr_t division_by_ecx(HANDLE process, std::uintptr_t base)
{
    const auto dos = read_from<IMAGE_DOS_HEADER>(process, base);
    const std::uintptr_t nt_at = base + static_cast<std::uintptr_t>(dos.e_lfanew);
    const auto nt = read_from<IMAGE_NT_HEADERS64>(process, nt_at);
    const std::uintptr_t sections_at =
        nt_at + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) + nt.FileHeader.SizeOfOptionalHeader;
    for (WORD i = 0; i < nt.FileHeader.NumberOfSections; ++i) {
        const auto section = read_from<IMAGE_SECTION_HEADER>(process, sections_at + i * sizeof(IMAGE_SECTION_HEADER));
        if ((section.Characteristics & IMAGE_SCN_MEM_EXECUTE) == 0) continue;
        const std::uintptr_t start = base + section.VirtualAddress;
        const std::vector<unsigned char> code = read_bytes(process, start, section.Misc.VirtualSize);
        for (std::size_t at = 0; at + 1 < code.size(); ++at) {
            if (code[at] == 0xF7 && (code[at + 1] == 0xF1 || code[at + 1] == 0xF9)) return start + at;
        }
    }
    throw Failure{"no division by ecx in the program's code"};
}

// fault: starts a thread in the window's program at a division by ecx with
// a parameter of 0, which x64 Windows passes in rcx: the thread divides by
// zero in bingo.exe's own code at once. Prints "fault thread ID at +OFFSET".
void fault(const Arguments&)
{
    WindowProcess process;
    open_window_process(process);
    const std::uintptr_t base = program_image_base(process.id);
    const std::uintptr_t division = division_by_ecx(process.handle, base);
    DWORD thread_id = 0;
    HANDLE thread = CreateRemoteThread(process.handle, nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(division),
                                       nullptr, 0, &thread_id);
    if (thread == nullptr) throw Failure{"no thread could be started in the program"};
    CloseHandle(thread);
    std::printf("fault thread %lu at +0x%llx\n", static_cast<unsigned long>(thread_id),
                static_cast<unsigned long long>(division - base));
}

// A structure in the window's program, for a message's lparam to point at.
template <typename Structure>
class RemoteStructure {
public:
    RemoteStructure(const WindowProcess& process, const Structure& value) : process_(process)
    {
        address_ = VirtualAllocEx(process.handle, nullptr, sizeof(Structure), MEM_COMMIT, PAGE_READWRITE);
        if (address_ == nullptr || !WriteProcessMemory(process.handle, address_, &value, sizeof(Structure), nullptr)) {
            throw Failure{"no room in the program's memory"};
        }
    }
    ~RemoteStructure() { VirtualFreeEx(process_.handle, address_, 0, MEM_RELEASE); }
    RemoteStructure(const RemoteStructure&) = delete;
    RemoteStructure& operator=(const RemoteStructure&) = delete;

    LPARAM lparam() const { return reinterpret_cast<LPARAM>(address_); }
    Structure read() const
    {
        Structure value{};
        if (!ReadProcessMemory(process_.handle, address_, &value, sizeof(Structure), nullptr)) {
            throw Failure{"the program's memory cannot be read"};
        }
        return value;
    }

private:
    const WindowProcess& process_;
    void* address_ = nullptr;
};

// dpi-scaled-size DPI: WM_GETDPISCALEDSIZE, as Windows asks before a move to
// a monitor of DPI; prints "result N size W H" with the size the window asked for.
void dpi_scaled_size(const Arguments& arguments)
{
    const auto dpi = static_cast<WPARAM>(number_argument(arguments, 0));
    WindowProcess process;
    open_window_process(process);
    const RemoteStructure<SIZE> size(process, SIZE{0, 0});
    const LRESULT result = SendMessageW(bingo_window(), WM_GETDPISCALEDSIZE, dpi, size.lparam());
    const SIZE asked = size.read();
    std::printf("result %lld size %ld %ld\n", static_cast<long long>(result), asked.cx, asked.cy);
}

// dpi-changed DPI LEFT TOP RIGHT BOTTOM: WM_DPICHANGED with Windows'
// suggested rectangle; prints "result N".
void dpi_changed(const Arguments& arguments)
{
    const auto dpi = static_cast<WORD>(number_argument(arguments, 0));
    const RECT suggested{static_cast<LONG>(number_argument(arguments, 1)), static_cast<LONG>(number_argument(arguments, 2)),
                         static_cast<LONG>(number_argument(arguments, 3)), static_cast<LONG>(number_argument(arguments, 4))};
    WindowProcess process;
    open_window_process(process);
    const RemoteStructure<RECT> rectangle(process, suggested);
    const LRESULT result = SendMessageW(bingo_window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), rectangle.lparam());
    std::printf("result %lld\n", static_cast<long long>(result));
}

// window: how the window stands; prints "iconic 0|1 foreground 0|1 rect
// LEFT TOP RIGHT BOTTOM", foreground 1 when it is the foreground window.
void window_state(const Arguments&)
{
    HWND window = bingo_window();
    RECT rect{};
    GetWindowRect(window, &rect);
    std::printf("iconic %d foreground %d rect %ld %ld %ld %ld\n", IsIconic(window) ? 1 : 0,
                GetForegroundWindow() == window ? 1 : 0, rect.left, rect.top, rect.right, rect.bottom);
}

struct Command {
    std::string_view name;
    std::string_view usage;
    std::size_t arguments;
    void (*run)(const Arguments&);
};

constexpr Command commands[] = {
    {"send", "send MESSAGE WPARAM LPARAM", 3, send},
    {"fault", "fault", 0, fault},
    {"dpi-scaled-size", "dpi-scaled-size DPI", 1, dpi_scaled_size},
    {"dpi-changed", "dpi-changed DPI LEFT TOP RIGHT BOTTOM", 5, dpi_changed},
    {"window", "window", 0, window_state},
};

int usage()
{
    std::fprintf(stderr, "usage:\n");
    for (const Command& command : commands) {
        std::fprintf(stderr, "  poke.exe %.*s\n", static_cast<int>(command.usage.size()), command.usage.data());
    }
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return usage();
    const std::string_view name = argv[1];
    const Arguments arguments(argv + 2, argv + argc);
    for (const Command& command : commands) {
        if (command.name != name) continue;
        if (arguments.size() != command.arguments) return usage();
        try {
            command.run(arguments);
        } catch (const Failure& failure) {
            std::printf("failed: %s\n", failure.what.c_str());
            return 1;
        }
        std::fflush(stdout);
        return 0;
    }
    return usage();
}
