#pragma once
// A card for reading in a terminal: the header and seed as the title screen
// shows them, the 5 by 5 grid of texts, then the cells numbered with their
// descriptions. Texts appear as the card shows them: each byte its code page
// 437 character, in UTF-8. A card that an earlier seed already dealt says
// which one, under the seed line.

#include <cstdint>
#include <optional>
#include <string>

#include "app/bingo_app.h"

std::string card_text(const Text& file, std::int16_t seed, const BingoApp& app,
                      std::optional<std::int16_t> same_as = std::nullopt);
