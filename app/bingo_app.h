#pragma once
// The bingo card program's state: every field the phases share, with the
// value it holds before the first phase begins, and the records of the
// objective list and the card.

#include <array>
#include <cstdint>
#include <vector>

#include "app/global_key_choice.h"
#include "values/text.h"

struct Objective {
    Text text;         // shown in a card cell
    Text description;  // shown on the description line while the cell is selected
};

// A cell's mark; Enter and Space each switch their own mark on and off.
enum MarkState : std::int16_t {
    MarkNone = 0,
    MarkEnter = 1,
    MarkSpace = 2,
};

struct CardCell {
    Text text;
    Text description;
    MarkState mark = MarkNone;
};

enum class AppPhase {
    IntroGrow,
    IntroFlash,
    IntroBands,
    IntroText,
    Prompts,
    Loading,
    TitleScreen,
    PlayScreen,
    Ended,
};

inline constexpr int card_cells = 25;
inline constexpr int card_columns = 5;

struct BingoApp {
    // Objective n lives at objectives[n - 1].
    std::vector<Objective> objectives;
    std::int16_t objective_count = 0;
    // Cell n lives at card[n - 1], cells numbered row by row from the top left.
    std::array<CardCell, card_cells> card{};
    // The objective number chosen for each cell; 0 until dealt.
    std::array<std::int16_t, card_cells> deal_picks{};
    Text objective_file_name;
    std::int16_t seed = 0;
    Text game_name;
    Text list_author;
    Text list_version;
    std::int16_t selected_cell = 13;
    std::int16_t shown_cell = 13;
    std::int16_t target_x = 5;
    std::int16_t target_y = 13;
    std::int16_t cursor_x = 5;
    std::int16_t cursor_y = 13;
    Text current_key;
    std::int16_t global_keys_on = 0;
    // The physical key of each global key's action (the player's choice).
    GlobalKeySet global_keys = default_global_keys();
    Text gk_previous;
    Text gk_current;
    std::int16_t gk_repeat = 0;
    double pulse = 18;
    std::int16_t pulse_falling = 0;
    double grid_shade = 0;
    double phase_a = 0;
    double phase_b = 0;
    double phase_c = 0;
    double phase_d = 0;
    double phase_e = 0;
    std::int16_t box_y = 0;
    std::int16_t box_half_width = 2;
    double box_shade = 0;
    double deadline = 0;
    double ball_x = 0;
    double ball_z = 0;
    std::int16_t ball_hue = 0;
    std::int16_t bar_hue = 0;
    std::int16_t keys_hue = 0;
    std::int16_t stripe_level = 0;
    std::int16_t grid_top = 0;
    AppPhase phase = AppPhase::IntroGrow;
};
