/*
 * Deals one card, draws it as the play screen, encodes it as PNG in memory and sends the bytes to
 * a file or to the output stream. Each step that can fail to produce or write the picture gives a
 * text, empty for success, so run_picture can report them all with one message that names the
 * destination.
 */
#include "cardtool/tool/picture_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cardtool/card_picture.h"
#include "cardtool/check_wording.h"
#include "cardtool/commands.h"
#include "cardtool/exit_status.h"
#include "cardtool/tool/png_writer.h"

namespace {

// "" when all of `bytes` reached the file, else why not.
std::string write_file(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* const file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return std::strerror(errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Saved before fclose, which may change errno. The file is closed even after a short write,
    // and the write's error is then the one reported.
    const int write_error = errno;
    // A full disk may only show when the buffer is flushed at the close.
    const bool closed = std::fclose(file) == 0;
    if (!written) return std::strerror(write_error);
    return closed ? "" : std::strerror(errno);
}

std::string write_picture(const std::string& destination, const std::vector<std::uint8_t>& png, std::ostream& out)
{
    if (destination != standard_output_name) return write_file(destination, png);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Flushed before the stream is tested, so that a failure to pass on buffered bytes is noticed
    // here.
    out.flush();
    return out ? "" : "standard output refused it";
}

}  // namespace

int run_picture(const ToolRequest& request, std::ostream& out, std::ostream& err)
{
    CardSource source;
    if (!load_for_cards(source, request.file, err)) return exit_no_card;
    card_source_deal(source, request.first_seed);
    const Screen page = play_screen_picture(source.app.card);
    const EncodedPng png = encode_png(page.width, page.height, page_rgb(page));
    // The destination is touched only once the encoding has succeeded, so a failed encoding does
    // not empty a file that is already there.
    const std::string failure = png.failure.empty() ? write_picture(request.picture_file, png.bytes, out) : png.failure;
    if (failure.empty()) return exit_done;
    const std::string where = request.picture_file == standard_output_name ? "standard output" : request.picture_file;
    err << "bingo-card: " << printable(where) << ": cannot write the picture: " << failure << "\n";
    return exit_cannot_write;
}
