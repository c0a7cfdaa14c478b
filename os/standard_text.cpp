/*
 * Gathers printed text in pending_ and hands it to standard_write in large pieces. Single bytes
 * and runs are both appended there; once 16 KiB have gathered, everything up to the last whole
 * character goes out, and the bytes of a cut character stay at the front to be completed. A flush
 * or the destructor writes all that is left, cut or not.
 */
#include "os/standard_text.h"

namespace {

constexpr std::size_t pending_limit = 16 * 1024;

bool continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The length of the UTF-8 sequence a lead byte starts; 1 for anything else.
std::size_t sequence_length(char byte)
{
    const auto lead = static_cast<unsigned char>(byte);
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// Where the last character of `text` starts when its bytes are not all there.
std::size_t cut_character(const std::string& text)
{
    // Steps back over at most three continuation bytes to the one that should lead them. For 61 C3
    // the lead is at 1 and has one byte of its two, so the cut is 1; C3 A9 is complete and stays
    // whole.
    std::size_t start = text.size();
    while (start > 0 && text.size() - start < 3 && continuation(text[start - 1])) --start;
    if (start == 0) return text.size();
    const std::size_t lead = start - 1;
    return text.size() - lead < sequence_length(text[lead]) ? lead : text.size();
}

}  // namespace

StandardTextBuffer::~StandardTextBuffer()
{
    sync();
}

StandardTextBuffer::int_type StandardTextBuffer::overflow(int_type byte)
{
    // With eof there is no byte to store, and returning eof would signal failure.
    if (traits_type::eq_int_type(byte, traits_type::eof())) return traits_type::not_eof(byte);
    pending_ += traits_type::to_char_type(byte);
    if (pending_.size() >= pending_limit) write_whole_characters();
    return byte;
}

std::streamsize StandardTextBuffer::xsputn(const char* bytes, std::streamsize count)
{
    pending_.append(bytes, static_cast<std::size_t>(count));
    if (pending_.size() >= pending_limit) write_whole_characters();
    return count;
}

int StandardTextBuffer::sync()
{
    if (!pending_.empty()) standard_write(stream_, pending_);
    pending_.clear();
    return 0;
}

void StandardTextBuffer::write_whole_characters()
{
    const std::size_t cut = cut_character(pending_);
    standard_write(stream_, std::string_view(pending_).substr(0, cut));
    pending_.erase(0, cut);
}
