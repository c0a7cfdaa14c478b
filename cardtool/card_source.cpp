#include "cardtool/card_source.h"

#include "app/card_dealing.h"
#include "values/random.h"

CardSource::CardSource()
{
    // The tool's lists are named on its command line, not typed at the prompt.
    runtime.files.names = FileNames::system;
    runtime.page = std::make_unique<Screen>(make_page(640, 240, mode_graphics, &runtime.errors));
    runtime.hooks.ask_yes_no = [this](const std::string&, const std::string&) {
        const std::uint32_t number = runtime.errors.error_number.load();
        const std::string message(error_message(number));
        if (!errors.empty() && errors.back().message == message) {
            ++errors.back().times;
        } else {
            errors.push_back({message, 1});
        }
        return DialogAnswer::yes;
    };
}

void card_source_load(CardSource& source, const Text& file_name)
{
    source.app.objective_file_name = file_name;
    // Every dialog is answered Yes, so the loader runs to its end.
    try {
        source.result = load_objectives(source.runtime, source.app, &source.record);
    } catch (const ProgramStop&) {
        source.result = LoadResult::cannot_read;
    }
}

Text card_source_failure(const CardSource& source)
{
    return load_failure_message(source.result, source.app.objective_count);
}

// Loading draws no random number, so seeding after it leaves the generator
// as the program's seeding before it does: in its start-up state, with the
// seed's bits put in.
const std::array<CardCell, card_cells>& card_source_deal(CardSource& source, std::int16_t seed)
{
    Runtime& rt = source.runtime;
    rt.random = RandomGenerator{};
    rt.random.errors = &rt.errors;
    random_seed(rt.random, seed);
    source.app.deal_picks = {};
    source.app.card = {};
    deal_card(rt, source.app);
    return source.app.card;
}
