#pragma once
// The card tool's command line:
//   bingo-card [--json | --board] FILE SEED
//   bingo-card [--json | --board] FILE --seeds FROM..TO
//   bingo-card FILE SEED --png PICTURE
//   bingo-card --check FILE
//   bingo-card --help | --version

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "values/text.h"

enum class ToolMode { cards, check, help, version };

// How the cards are written: for a terminal, as JSON lines, as web bingo
// boards, or as a picture of the play screen.
enum class CardFormat { text, json, board, picture };

struct ToolRequest {
    ToolMode mode = ToolMode::help;
    Text file;
    // The seeds to deal for, both included; one seed when they are equal.
    std::int16_t first_seed = 0;
    std::int16_t last_seed = 0;
    CardFormat format = CardFormat::text;
    std::string picture_file;  // the PNG file of CardFormat::picture, or standard_output_name
};

// The picture name that means standard output, as for other command-line tools.
inline constexpr std::string_view standard_output_name = "-";

struct ParsedArguments {
    std::optional<ToolRequest> request;
    std::string error;  // why the arguments were refused, one line, when there is no request
};

// `arguments` leaves out the program's own name.
ParsedArguments parse_arguments(std::span<const std::string> arguments);

// A seed written as the "Seed" prompt accepts it: decimal from -32768 to
// 32767, or &H hexadecimal and &O octal up to 65535 (their low 16 bits), in
// double quotes or not; an empty one is 0.
std::optional<std::int16_t> parse_seed(std::string_view text);

struct SeedRange {
    std::int16_t first;
    std::int16_t last;
};
// "FROM..TO", each a seed as above, FROM not above TO.
std::optional<SeedRange> parse_seed_range(std::string_view text);

extern const std::string_view usage_text;
