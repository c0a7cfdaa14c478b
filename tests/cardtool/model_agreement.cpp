/*
 * Holds a replayed list against a loaded one and words the first mismatch. The checks go from the
 * result through the counts and header texts to the objectives, and the first that fails ends the
 * comparison. The model keeps items, not texts, so each text is looked up in the tape those items
 * refer to.
 */
#include "tests/cardtool/model_agreement.h"

namespace {

std::string differs(const std::string& what, const Text& model, const Text& loader)
{
    if (model == loader) return "";
    return what + ": the replay has \"" + model + "\", the loader \"" + loader + "\"";
}

}  // namespace

std::string model_disagreement(const ListTape& tape, const ListModel& model, const CardSource& loaded)
{
    const BingoApp& app = loaded.app;
    if (model.result != loaded.result) {
        return "result: the replay has " + std::to_string(static_cast<int>(model.result)) + ", the loader " +
               std::to_string(static_cast<int>(loaded.result));
    }
    if (model_objective_count(model) != app.objective_count) {
        return "objective count: the replay has " + std::to_string(model_objective_count(model)) + ", the loader " +
               std::to_string(app.objective_count);
    }
    // The loop over the objectives indexes the loader's list by the model's positions, so unequal
    // sizes must return before it.
    if (app.objectives.size() != model.objectives.size()) return "the loader's list has the wrong size";
    if (model.result == LoadResult::loaded) {
        // The numbers are positions in the model's header items; after any other result the header
        // texts are not compared.
        for (const auto& [slot, value] :
             {std::pair{0, &app.game_name}, {2, &app.list_author}, {4, &app.list_version}}) {
            std::string difference =
                differs("header item " + std::to_string(slot), model_item_text(tape, model.header_items[slot]), *value);
            if (!difference.empty()) return difference;
        }
    }
    for (std::size_t i = 0; i < model.objectives.size(); ++i) {
        const std::string at = "objective " + std::to_string(i + 1);
        std::string difference =
            differs(at + " text", model_item_text(tape, model.objectives[i].text_item), app.objectives[i].text);
        if (difference.empty()) {
            difference = differs(at + " description", model_item_text(tape, model.objectives[i].description_item),
                                 app.objectives[i].description);
        }
        if (!difference.empty()) return difference;
    }
    return "";
}
