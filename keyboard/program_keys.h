#pragma once
// The keys that act on the program rather than type into it: Break ends the
// program, Pause suspends it until the next key; and the wake-up every other
// key owes a thread that waits for one. The keyboard layer tells which press
// is which; what ending, suspending or waking means belongs to the program
// around the application, which hands the layer these effects.

class ProgramKeys {
public:
    // Break (Ctrl+Break, Ctrl+Scroll Lock, Ctrl+Pause) was pressed.
    virtual void end_program() = 0;
    // Pause (or Ctrl+Num Lock) was pressed.
    virtual void suspend_program() = 0;
    // A press came while the program may be suspended by Pause: true when it
    // was, and the press has now resumed it (and is used up by that).
    virtual bool resume_program() = 0;
    // A key code went into the key queue: whoever sleeps until one comes
    // must look again.
    virtual void key_queued() = 0;

protected:
    ~ProgramKeys() = default;
};
