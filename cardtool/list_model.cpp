#include "cardtool/list_model.h"

#include <string_view>

#include "app/list_markers.h"
#include "errors/error_state.h"
#include "values/numbers.h"

namespace {

enum class Next { item, past_end, failed };

// The items as the reader hands them out: once they run out, every further
// read is past the end, or fails again where a read failed.
struct Cursor {
    const ListTape& tape;
    std::size_t at = 0;

    Next next(std::size_t& item)
    {
        item = no_item;
        if (at < tape.items.size()) {
            item = at++;
            return Next::item;
        }
        return tape.read_error != 0 ? Next::failed : Next::past_end;
    }

    const Text& text(std::size_t item) const { return model_item_text(tape, item); }
};

enum class Search { found, not_found, failed };

Search find_marker(Cursor& cursor, std::string_view marker, std::size_t& found)
{
    std::size_t item = no_item;
    for (;;) {
        const Next read = cursor.next(item);
        if (read == Next::failed) return Search::failed;
        if (read == Next::past_end) return Search::not_found;
        if (cursor.text(item) == marker) {
            found = item;
            return Search::found;
        }
    }
}

ListModel stopped(ListModel model, LoadResult result)
{
    model.result = result;
    model.objectives.clear();
    return model;
}

bool read_header(Cursor& cursor, ListModel& model)
{
    if (find_marker(cursor, list_marker::format, model.format_marker) == Search::failed) return false;
    if (find_marker(cursor, list_marker::header, model.header_marker) == Search::failed) return false;
    // The program stops reading the header at the first item past the end.
    for (std::size_t& field : model.header_items) {
        const Next read = cursor.next(field);
        if (read == Next::failed) return false;
        if (read == Next::past_end) break;
    }
    return true;
}

enum class Count { counted, failed, too_long };

// Counts on past the program's limit, so that a list too long for the
// program is still described as it is.
Count count_items(Cursor& cursor, ListModel& model)
{
    std::size_t item = no_item;
    bool too_long = false;
    for (;;) {
        const Next read = cursor.next(item);
        if (read == Next::failed) return Count::failed;
        if (read == Next::past_end) break;
        if (cursor.text(item) == list_marker::end) {
            model.count_end = item;
            break;
        }
        if (!cursor.text(item).empty()) {
            too_long = too_long || model.counted_items == std::numeric_limits<std::int16_t>::max();
            ++model.counted_items;
        }
    }
    model.count_stop = model.count_end != no_item ? model.count_end : cursor.tape.items.size();
    return too_long ? Count::too_long : Count::counted;
}

// A text is the next non-empty item, its description the item after it.
void read_objectives(Cursor& cursor, ListModel& model, std::int16_t count)
{
    for (std::int16_t i = 1; i <= count; ++i) {
        ModelObjective objective;
        Next read = cursor.next(objective.text_item);
        while (read == Next::item && cursor.text(objective.text_item).empty()) read = cursor.next(objective.text_item);
        if (read == Next::item) {
            read = cursor.next(objective.description_item);
            model.objectives.push_back(objective);
        }
        model.read_next = cursor.at;
        if (read == Next::failed) {
            model.result = LoadResult::cannot_read;
            return;
        }
        if (read == Next::past_end) {
            model.read_ran_out = true;
            return;
        }
    }
}

}  // namespace

const Text& model_item_text(const ListTape& tape, std::size_t item)
{
    static const Text none;
    return item < tape.items.size() ? tape.items[item].text : none;
}

ListModel list_model_build(const ListTape& tape)
{
    ListModel model;
    if (tape.open_error != 0) {
        const bool read_failure =
            tape.open_error == error_code::path_file_access || tape.open_error == error_code::permission_denied;
        return stopped(model, read_failure ? LoadResult::cannot_read : LoadResult::cannot_open);
    }
    Cursor counting{tape};
    if (!read_header(counting, model)) return stopped(model, LoadResult::cannot_read);
    if (find_marker(counting, list_marker::start, model.count_start) == Search::failed) {
        return stopped(model, LoadResult::cannot_read);
    }
    switch (count_items(counting, model)) {
    case Count::failed: return stopped(model, LoadResult::cannot_read);
    case Count::too_long: return stopped(model, LoadResult::too_long);
    case Count::counted: break;
    }
    // Half the non-empty items, rounded as the program stores the quotient.
    const std::int16_t count = store_int16(model.counted_items / 2.0L);

    Cursor reading{tape};
    if (find_marker(reading, list_marker::start, model.read_start) == Search::failed) {
        return stopped(model, LoadResult::cannot_read);
    }
    model.read_next = reading.at;
    read_objectives(reading, model, count);
    return model;
}
