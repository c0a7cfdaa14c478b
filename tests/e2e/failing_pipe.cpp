// A library to preload (LD_PRELOAD) into the program under test: its pipe()
// fails as it does in a process that has run out of file descriptors, so the
// program's fallbacks for a missing pipe can be tried. pipe2() stays the
// system's own. Each refusal is noted on standard error, so a test can see
// that the program met one.

#include <unistd.h>

#include <cerrno>
#include <string_view>

extern "C" int pipe(int ends[2]) noexcept
{
    (void)ends;
    constexpr std::string_view note = "failing_pipe: pipe() refused with EMFILE\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, note.data(), note.size());
    errno = EMFILE;
    return -1;
}
