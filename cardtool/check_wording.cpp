/*
 * Builds the shared phrases of findings and messages: escaped or screen-like quotes, places as
 * line numbers, and shortened lists.
 */
#include "cardtool/check_wording.h"

#include <cstdio>

#include "os/code_page_437.h"
#include "errors/error_state.h"
#include "platform/error_dialog.h"

std::string printable(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a byte above 127 would be negative, pass the test below and be
        // escaped by mistake.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            // Room for the backslash, the x, two digits and the closing null.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

std::string quoted(const std::string& text) { return "\"" + printable(text) + "\""; }

std::string quoted_as_shown(const std::string& text) { return "\"" + code_page_437_for_terminal(text) + "\""; }

std::string past_end_dialog()
{
    return "the \"" + error_dialog_caption(error_code::input_past_end) + "\" dialog (\"" +
           std::string(error_message(error_code::input_past_end)) + "\")";
}

std::string line_of(const ListTape& tape, std::size_t item)
{
    // Catches any index outside the tape, so callers may pass the position just past the last
    // item.
    if (item >= tape.items.size()) return "the end of the file";
    return "line " + std::to_string(tape.items[item].line);
}

std::string line_prefix(const ListTape& tape, std::size_t item)
{
    return item < tape.items.size() ? line_of(tape, item) + ": " : "";
}

std::vector<std::string> capped(std::vector<std::string> lines, std::size_t most)
{
    if (lines.size() <= most) return lines;
    // Taken before the resize, which loses the old size. With most at 20, 23 lines become 20 and
    // "... and 3 more".
    const std::size_t more = lines.size() - most;
    lines.resize(most);
    lines.push_back("... and " + std::to_string(more) + " more");
    return lines;
}
