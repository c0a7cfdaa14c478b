#pragma once
// The card the program should deal for a list and a seed, worked out in the
// test with the application's own loader and dealer on a runtime without a
// window, so a test can compare it with what the window shows.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/bingo_app.h"

struct DealtCard {
    Text game_name;
    Text list_author;
    Text list_version;
    std::array<CardCell, card_cells> cells;
};

// A sample list as the program finds it: in lists/ beside the program.
std::filesystem::path sample_list_path(const std::string& file_name);

// Seeds, loads and deals in the program's order. Throws std::runtime_error
// when the list gives no card.
DealtCard card_dealt_from(const std::filesystem::path& list, std::int16_t seed);

// An error dialog as the program asks it.
struct AskedDialog {
    std::string body;
    std::string caption;
};

// The error dialogs that loading `list` asks, each answered Yes, worked out
// as the card is: for a file that cannot be opened, the one that says so.
std::vector<AskedDialog> dialogs_asked_loading(const std::filesystem::path& list);

// The title screen's texts for that card and seed.
std::string title_header(const DealtCard& card);
std::string title_seed_line(std::int16_t seed);

// The cell texts as the window lets them be read with the cursor frame on
// `selected`: the frame's right edge covers that cell's 15th character.
std::array<std::string, card_cells> card_texts_as_shown(const DealtCard& card, int selected);
