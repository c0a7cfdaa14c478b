#pragma once
// The message box of a division fault that the fault handler cannot leave to
// the main thread (a fault on any thread but the application's), for a
// program with no standard error to write it to: started from Explorer or a
// shortcut, as most players start it.
//
// The handler runs on the faulting thread, which may have stopped anywhere
// in the program's code: holding one of the program's locks, or inside the
// window's own handler. A box shown on that thread would run a message loop
// there that calls the window's handler again, into the code and the lock
// the fault stopped in. So the box is shown by a thread of its own, made at
// start-up and asleep until the fault; it needs nothing the program's code
// holds (Windows' own locks are never held by the program's code: the fault
// lies in bingo.exe). The faulting thread stops for good; once the box is
// answered the box's thread ends the process, with TerminateProcess, which
// waits for no other thread and runs no code of the program's.

#include <string>

// At start-up, before any fault can come.
void fault_box_prepare(const std::string& caption, const std::string& text);
// On the faulting thread: has the box shown and the process then ended with
// `code`. False when no box could be prepared; the caller ends the process.
bool fault_box_show(unsigned code);
