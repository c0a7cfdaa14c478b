#pragma once
// The card's global keys between the thread that hears a keyboard's reports
// and the application's thread, which asks once a pass whether each key was
// down: a key counts while it is held, and a press released before the next
// question (a quick tap) still counts once.
//
// A key whose release will never be reported must be let go, or it would
// count as held until it is pressed again: the reports of a held key stop
// when the desktop switches (a locked screen, a prompt of the system's own),
// when the focus moves where the program hears nothing, or when its keyboard
// is unplugged. let_go_all forgets every key then, a tap not yet asked about
// included.
//
// The reporting thread writes, the asking thread reads and clears `pressed`;
// what crosses is one pair of atomic flags per key.

#include <array>
#include <atomic>
#include <cstddef>

class KeyLatches {
public:
    static constexpr std::size_t most_keys = 8;

    // Reporting thread.
    void report(std::size_t key, bool press);
    void let_go_all();

    // Asking thread: whether `key` was down at any moment since it was last
    // asked about. False for a key past most_keys.
    bool down(std::size_t key);

private:
    std::array<std::atomic<bool>, most_keys> down_{};
    std::array<std::atomic<bool>, most_keys> pressed_{};
};
