#include "cardtool/list_model.h"

#include "app/list_markers.h"

namespace {

// The program stops counting at the first non-empty item its 16-bit count
// cannot hold, and reads no objective then. The check says what such a list
// holds, so here the count goes on from that item over the tape, by the rule
// of count_items in app/objective_loader.cpp: the non-empty items up to
// "OBJECTIVES_END" or the end of the file. The program never counts past its
// limit, so this part of the rule is written twice; keep the two alike.
void count_past_the_limit(const ListTape& tape, ListModel& model)
{
    std::size_t item = model.count_next - 1;  // the item the program did not count
    for (; item < tape.items.size(); ++item) {
        const Text& text = tape.items[item].text;
        if (text == list_marker::end) {
            model.count_end = item;
            break;
        }
        if (!text.empty()) ++model.counted_items;
    }
    model.count_stop = item;
}

}  // namespace

const Text& model_item_text(const ListTape& tape, std::size_t item)
{
    static const Text none;
    return item < tape.items.size() ? tape.items[item].text : none;
}

ListModel list_model_build(const ListTape& tape, const CardSource& loaded)
{
    ListModel model{loaded.record, loaded.result};
    if (model.result == LoadResult::too_long) count_past_the_limit(tape, model);
    return model;
}

ListModel list_model_build(const ListTape& tape)
{
    CardSource loaded;
    card_source_load(loaded, tape.file_name);
    return list_model_build(tape, loaded);
}
