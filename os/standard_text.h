#pragma once
// Text for standard output and standard error, in UTF-8. A file or a pipe
// gets the bytes as they are. A Windows console gets the characters
// (WriteConsoleW): given bytes, it would read them in its own code page and
// show "PokÃ©mon" unless the user first typed `chcp 65001`. A Linux
// terminal takes UTF-8 as it is. standard_text_posix.cpp and
// standard_text_win32.cpp write; the stream buffer below is the same for both.

#include <streambuf>
#include <string>
#include <string_view>

enum class StandardStream { output, error };

void standard_write(StandardStream stream, std::string_view text);

// A stream buffer over standard_write, for code that prints to a std::ostream.
// A console takes whole characters, so a character cut by the buffer's edge
// waits for its other bytes; a flush writes everything.
class StandardTextBuffer : public std::streambuf {
public:
    explicit StandardTextBuffer(StandardStream stream) : stream_(stream) {}
    ~StandardTextBuffer() override;
    StandardTextBuffer(const StandardTextBuffer&) = delete;
    StandardTextBuffer& operator=(const StandardTextBuffer&) = delete;

protected:
    int_type overflow(int_type byte) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int sync() override;

private:
    void write_whole_characters();

    StandardStream stream_;
    std::string pending_;
};
