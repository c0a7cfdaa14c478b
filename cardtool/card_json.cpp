#include "cardtool/card_json.h"

#include <cstdio>

std::string json_string(std::string_view bytes)
{
    std::string out = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escaped[7];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string card_json(const Text& file, std::int16_t seed, const BingoApp& app)
{
    std::string out = "{\"file\":" + json_string(file) + ",\"seed\":" + std::to_string(seed) +
                      ",\"game_name\":" + json_string(app.game_name) + ",\"author\":" + json_string(app.list_author) +
                      ",\"version\":" + json_string(app.list_version) + ",\"cells\":[";
    for (int cell = 1; cell <= card_cells; ++cell) {
        const auto index = static_cast<std::size_t>(cell - 1);
        if (cell > 1) out += ',';
        out += "{\"cell\":" + std::to_string(cell) + ",\"row\":" + std::to_string((cell - 1) / card_columns + 1) +
               ",\"column\":" + std::to_string((cell - 1) % card_columns + 1) +
               ",\"objective\":" + std::to_string(app.deal_picks[index]) +
               ",\"text\":" + json_string(app.card[index].text) +
               ",\"description\":" + json_string(app.card[index].description) + '}';
    }
    return out + "]}";
}
