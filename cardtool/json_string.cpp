/*
 * Writes JSON string literals byte by byte, after turning card text from code page 437 into UTF-8.
 */
#include "cardtool/json_string.h"

#include <cstdio>

#include "os/code_page_437.h"

std::string json_string(std::string_view utf8)
{
    std::string out = "\"";
    for (const char c : utf8) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
        // character below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[7];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string json_card_text(std::string_view bytes) { return json_string(code_page_437_to_utf8(bytes)); }
