#include "app/objective_loader.h"

#include <limits>
#include <source_location>
#include <string>
#include <string_view>

#include "app/list_markers.h"
#include "app/load_recorder.h"
#include "platform/runtime.h"
#include "screen/text_layer.h"
#include "values/file_reader.h"
#include "values/numbers.h"

namespace {

constexpr std::int32_t objective_file = 1;

enum class ItemRead {
    ok,
    past_end,  // error 62: the item is ""
    failed,    // the read itself failed; it would fail again at the same place
};

// Reads one item. A failure is still pending right after the call, so it is
// noted there; the boundary that follows shows its dialog exactly once.
ItemRead read_item(Runtime& rt, LoadRecorder& recorder, Text& item,
                   std::source_location where = std::source_location::current())
{
    file_read_line(rt.files, objective_file, item);
    const std::uint32_t error = rt.errors.error_number.load(std::memory_order_acquire);
    if (error == 0) recorder.took_item();
    statement_boundary(rt, where);
    if (error == 0) return ItemRead::ok;
    if (error == error_code::input_past_end) return ItemRead::past_end;
    return ItemRead::failed;
}

// Opens the objective file as number 1. Any error of the open has had its
// dialog by the time this returns.
LoadResult open_objective_file(Runtime& rt, LoadRecorder& recorder, const Text& name)
{
    file_open_input(rt.files, name, objective_file);
    recorder.opened();
    const std::uint32_t error = rt.errors.error_number.load(std::memory_order_acquire);
    statement_boundary(rt);
    if (error == 0) return LoadResult::loaded;
    // A failed first-byte read (a directory, for one) leaves the number open.
    const bool read_failure = error == error_code::path_file_access || error == error_code::permission_denied;
    return read_failure ? LoadResult::cannot_read : LoadResult::cannot_open;
}

enum class Search { found, not_found, failed };

// Reads items until one equals `marker` or the file ends. An item read past
// the end also ends the search: the file is at its end then. The item found
// is noted as `found_at`.
Search find_marker(Runtime& rt, LoadRecorder& recorder, std::string_view marker, std::size_t LoadRecord::*found_at)
{
    Text item;
    while (file_at_end(rt.files, objective_file) == 0) {
        statement_boundary(rt);
        const ItemRead read = read_item(rt, recorder, item);
        if (read == ItemRead::failed) return Search::failed;
        if (read == ItemRead::past_end) return Search::not_found;
        if (item == marker) {
            recorder.found(found_at);
            return Search::found;
        }
        statement_boundary(rt);
    }
    statement_boundary(rt);
    return Search::not_found;
}

void print_line(Runtime& rt, std::string_view text, std::source_location where = std::source_location::current())
{
    screen_print(*rt.page, text, true);
    statement_boundary(rt, where);
}

// Ends the loading early: the list keeps the `count` objectives read so far.
LoadResult stop_loading(Runtime& rt, BingoApp& app, LoadResult result, std::int16_t count)
{
    app.objective_count = count;
    statement_boundary(rt);
    app.objectives.resize(static_cast<std::size_t>(count));
    statement_boundary(rt);
    file_close(rt.files, objective_file);
    statement_boundary(rt);
    return result;
}

// The format marker, the header marker and the five header items.
bool read_header(Runtime& rt, LoadRecorder& recorder, BingoApp& app)
{
    Search search = find_marker(rt, recorder, list_marker::format, &LoadRecord::format_marker);
    if (search == Search::failed) return false;
    if (search == Search::not_found) print_line(rt, "NOTHING VALID!");
    search = find_marker(rt, recorder, list_marker::header, &LoadRecord::header_marker);
    if (search == Search::failed) return false;
    if (search == Search::not_found) print_line(rt, "GAME NAME IS MISSING!");
    // Five items whatever comes, except that once one is read past the end
    // the rest stay "" unread: a list without its markers (or with a
    // byte-order mark before them) shows one dialog, not five in a row.
    Text unused;
    Text* const fields[] = {&app.game_name, &unused, &app.list_author, &unused, &app.list_version};
    for (Text* field : fields) {
        const ItemRead read = read_item(rt, recorder, *field);
        if (read == ItemRead::failed) return false;
        if (read == ItemRead::past_end) break;
        recorder.took_header_item();
    }
    return true;
}

enum class Count { counted, failed, too_long };

// Counts the non-empty items up to "OBJECTIVES_END" or the end of the file,
// refusing to wrap the 16-bit count. The card tool counts on past that limit
// by the same rule (count_past_the_limit in cardtool/list_model.cpp).
Count count_items(Runtime& rt, LoadRecorder& recorder, BingoApp& app)
{
    Text item;
    while (file_at_end(rt.files, objective_file) == 0) {
        statement_boundary(rt);
        const ItemRead read = read_item(rt, recorder, item);
        if (read == ItemRead::failed) return Count::failed;
        if (read == ItemRead::past_end) break;
        if (item == list_marker::end) {
            recorder.found(&LoadRecord::count_end);
            break;
        }
        statement_boundary(rt);
        if (!item.empty()) {
            if (app.objective_count == std::numeric_limits<std::int16_t>::max()) return Count::too_long;
            app.objective_count = static_cast<std::int16_t>(app.objective_count + 1);
            recorder.counted_item();
        }
        statement_boundary(rt);
    }
    statement_boundary(rt);
    recorder.counting_done();
    return Count::counted;
}

// The reading pass pairs a text with the item after it, objective after
// objective, looking neither for the end of the file nor for
// "OBJECTIVES_END". A failure ends the list at the last objective whose
// text was read.
LoadResult read_objectives(Runtime& rt, LoadRecorder& recorder, BingoApp& app)
{
    for (std::int16_t i = 1; i <= app.objective_count; ++i) {
        Objective& objective = app.objectives[static_cast<std::size_t>(i - 1)];
        Text item;
        ItemRead read = read_item(rt, recorder, item);
        while (read == ItemRead::ok && item.empty()) {
            statement_boundary(rt);
            read = read_item(rt, recorder, item);
        }
        std::int16_t read_so_far = static_cast<std::int16_t>(i - 1);
        if (read == ItemRead::ok) {
            objective.text = item;
            recorder.took_objective_text();
            statement_boundary(rt);
            read = read_item(rt, recorder, objective.description);
            if (read == ItemRead::ok) recorder.took_description();
            read_so_far = i;
        }
        if (read == ItemRead::failed) return stop_loading(rt, app, LoadResult::cannot_read, read_so_far);
        if (read == ItemRead::past_end) {
            recorder.ran_out();
            return stop_loading(rt, app, LoadResult::loaded, read_so_far);
        }
    }
    statement_boundary(rt);
    file_close(rt.files, objective_file);
    statement_boundary(rt);
    return LoadResult::loaded;
}

}  // namespace

LoadResult load_objectives(Runtime& rt, BingoApp& app, LoadRecord* record)
{
    LoadRecorder recorder(record);
    // Counting pass.
    app.objective_count = 0;
    statement_boundary(rt);
    app.objectives.clear();
    statement_boundary(rt);
    LoadResult opened = open_objective_file(rt, recorder, app.objective_file_name);
    if (opened != LoadResult::loaded) return stop_loading(rt, app, opened, 0);
    if (!read_header(rt, recorder, app)) return stop_loading(rt, app, LoadResult::cannot_read, 0);
    const Search start = find_marker(rt, recorder, list_marker::start, &LoadRecord::count_start);
    if (start == Search::failed) return stop_loading(rt, app, LoadResult::cannot_read, 0);
    switch (count_items(rt, recorder, app)) {
    case Count::failed: return stop_loading(rt, app, LoadResult::cannot_read, 0);
    case Count::too_long: return stop_loading(rt, app, LoadResult::too_long, 0);
    case Count::counted: break;
    }
    // An objective with an empty description counts as half an objective.
    app.objective_count = store_int16(app.objective_count / 2.0L);
    statement_boundary(rt);
    app.objectives.assign(static_cast<std::size_t>(app.objective_count), Objective{});
    statement_boundary(rt);

    // Reading pass.
    file_close(rt.files, objective_file);
    statement_boundary(rt);
    opened = open_objective_file(rt, recorder, app.objective_file_name);
    if (opened != LoadResult::loaded) return stop_loading(rt, app, opened, 0);
    if (find_marker(rt, recorder, list_marker::start, &LoadRecord::read_start) == Search::failed) {
        return stop_loading(rt, app, LoadResult::cannot_read, 0);
    }
    return read_objectives(rt, recorder, app);
}

Text load_failure_message(LoadResult result, std::int16_t objective_count)
{
    switch (result) {
    case LoadResult::cannot_open: return "Cannot open that file.";
    case LoadResult::too_long: return "The list is too long; at most 16383 objectives.";
    case LoadResult::cannot_read:
        if (objective_count < objectives_per_card) return "Cannot read that file.";
        return "";
    case LoadResult::loaded: break;
    }
    if (objective_count >= objectives_per_card) return "";
    if (objective_count <= 0) return "The file holds no objectives; a card needs 25.";
    if (objective_count == 1) return "The list holds only 1 objective; a card needs 25.";
    return "The list holds only " + std::to_string(objective_count) + " objectives; a card needs 25.";
}
