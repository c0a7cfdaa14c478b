#pragma once
// A card as one line of JSON, for programs that read cards. Every text of
// the list (game name, author, version, cell texts and descriptions) is the
// text the player reads: each byte as its code page 437 character, in UTF-8.
// The file name is the command line's, kept where it is valid UTF-8.
//
// Shape (keys always in this order):
//   {"format":2,"file":F,"seed":S,"game_name":G,"author":A,"version":V,
//    "cells":[{"cell":1,"row":1,"column":1,"objective":N,"text":T,"description":D}, ... 25 cells]
//    [,"same_as":N]}
// Cells run row by row from the top left; "objective" is the objective's
// number in the list, counted from 1. A card that an earlier seed of the
// same run already dealt ends with one more key, "same_as":N, N being that
// seed; placed last, it leaves every other key where a reader finds it.
// "format" changes whenever a reader would read the line differently.

#include <cstdint>
#include <optional>
#include <string>

#include "app/bingo_app.h"

inline constexpr int card_json_format = 2;

std::string card_json(const Text& file, std::int16_t seed, const BingoApp& app,
                      std::optional<std::int16_t> same_as = std::nullopt);
