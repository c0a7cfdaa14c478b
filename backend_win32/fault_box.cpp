/*
 * Parks a thread on an event at start-up, so that a faulting thread need only store an exit code
 * and set the event. The thread and both strings are made beforehand. fault_event doubles as the
 * sign of readiness: while it is null, fault_box_show returns false.
 */
#include "backend_win32/fault_box.h"

#include <windows.h>

#include <atomic>

#include "os/wide_text_win32.h"

namespace {

std::wstring box_caption;
std::wstring box_text;
HANDLE fault_event = nullptr;
std::atomic<unsigned> exit_code{1};

DWORD WINAPI show_when_faulted(void*)
{
    WaitForSingleObject(fault_event, INFINITE);
    // System modal: above the other windows, the card's among them.
    MessageBoxW(nullptr, box_text.c_str(), box_caption.c_str(),
                MB_OK | MB_ICONERROR | MB_SYSTEMMODAL | MB_SETFOREGROUND);
    TerminateProcess(GetCurrentProcess(), exit_code.load());
    return 0;
}

}  // namespace

void fault_box_prepare(const std::string& caption, const std::string& text)
{
    // Filled before the thread exists, which then reads them without a lock.
    box_caption = wide_of_utf8(caption);
    box_text = wide_of_utf8(text);
    fault_event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (fault_event == nullptr) return;
    HANDLE thread = CreateThread(nullptr, 0, show_when_faulted, nullptr, 0, nullptr);
    if (thread == nullptr) {
        CloseHandle(fault_event);
        fault_event = nullptr;
        return;
    }
    // The thread runs on without its handle.
    CloseHandle(thread);
}

bool fault_box_show(unsigned code)
{
    if (fault_event == nullptr) return false;
    exit_code.store(code);
    return SetEvent(fault_event) != 0;
}
