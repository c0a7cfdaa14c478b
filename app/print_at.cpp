/*
 * Moves the text cursor and prints one text with a line end, each call followed by its statement
 * boundary.
 */
#include "app/print_at.h"

#include "app/app_numbers.h"
#include "platform/runtime.h"
#include "screen/text_layer.h"

void print_at(Runtime& rt, std::int64_t row, std::int64_t column, std::string_view text)
{
    screen_locate(page_of(rt), row, column);
    statement_boundary(rt);
    screen_print(page_of(rt), text, true);
    statement_boundary(rt);
}
