// The division fault handler, and the mark of the application thread whose
// faults the main thread shows.

#include <windows.h>

#include <cstdint>
#include <string>

#include "backend_win32/fault_box.h"
#include "backend_win32/win32_back_end.h"
#include "errors/error_state.h"
#include "platform/program.h"

namespace {

std::atomic<std::uint32_t>* recorded_fault = nullptr;
const std::atomic<bool>* application_done = nullptr;
HANDLE main_thread_event = nullptr;

thread_local bool on_application_thread = false;

// What a fault on any other thread writes to standard error before the
// process ends, made before any fault can come.
std::string fault_report;

// Where bingo.exe lies in memory, found before any fault can come. A vectored
// handler sees the faults of every module; those a DLL raises in its own code
// (an overlay, an input method) are its to handle.
std::uintptr_t image_start = 0;
std::uintptr_t image_end = 0;

void find_own_image()
{
    const auto* base = reinterpret_cast<const unsigned char*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    image_start = reinterpret_cast<std::uintptr_t>(base);
    image_end = image_start + nt->OptionalHeader.SizeOfImage;
}

bool in_own_image(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    return at >= image_start && at < image_end;
}

// The processor raises one fault for a division by zero and for a quotient
// too large for its register (the most negative number divided by -1);
// Windows names the second an integer overflow. Linux calls both SIGFPE,
// and the program treats them alike.
bool is_division_fault(DWORD code)
{
    return code == EXCEPTION_INT_DIVIDE_BY_ZERO || code == EXCEPTION_INT_OVERFLOW ||
           code == EXCEPTION_FLT_DIVIDE_BY_ZERO;
}

bool written_to_standard_error()
{
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    return WriteFile(error, fault_report.data(), static_cast<DWORD>(fault_report.size()), &written, nullptr) != 0 &&
           written == fault_report.size();
}

// The end of a fault on a thread that is not the application's: the message
// on standard error, or where there is none (no console) in a box
// (fault_box.h), and then the process ends at once. TerminateProcess, not
// ExitProcess: that one runs the DLLs' detach code, which may wait for a lock
// that a thread stopped here, or the application thread parked below, holds.
[[noreturn]] void end_with_report()
{
    if (written_to_standard_error() || !fault_box_show(1)) TerminateProcess(GetCurrentProcess(), 1);
    for (;;) Sleep(INFINITE);
}

// An integer division by zero in the program's own code is a critical
// error. On the application thread it is recorded and the main thread, woken
// through its event, shows its box and ends the process; the thread stops
// here, as going on would only fault again. On any other thread, or once the
// application thread has marked itself done (the main thread may be joining
// it), the process ends from here.
LONG CALLBACK on_exception(EXCEPTION_POINTERS* exception)
{
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (!is_division_fault(record.ExceptionCode) || !in_own_image(record.ExceptionAddress)) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    if (recorded_fault == nullptr || !on_application_thread || application_done->load(std::memory_order_acquire)) {
        end_with_report();
    }
    recorded_fault->store(error_code::division_by_zero, std::memory_order_release);
    SetEvent(main_thread_event);
    for (;;) Sleep(INFINITE);
}

}  // namespace

void Win32BackEnd::enter_application_thread()
{
    on_application_thread = true;
}

void Win32BackEnd::install_fault_handler()
{
    const CriticalErrorText error = critical_error(error_code::division_by_zero).value_or(CriticalErrorText{});
    fault_report = error.caption + ": " + error.text + "\n";
    fault_box_prepare(error.caption, error.text);
    main_thread_event = wake_event_;
    application_done = &program_->application_done;
    recorded_fault = &program_->recorded_fault;
    find_own_image();
    AddVectoredExceptionHandler(1, on_exception);
}
