#pragma once
// Printing a text at a row and column of the page, each step a statement.

#include <cstdint>
#include <string_view>

struct Runtime;

// Moves the text cursor to `row`, `column` and prints `text` with a line end.
void print_at(Runtime& rt, std::int64_t row, std::int64_t column, std::string_view text);
