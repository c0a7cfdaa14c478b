/*
 * Works out what the program should show by running its own loading and dealing code on a runtime
 * that has a page but no window. Each load builds a fresh runtime and application state, so
 * nothing carries over from one list or seed to the next. The dealt card then feeds the text
 * helpers, which put together the title line and the cell texts.
 */
#include "dealt_card.h"

#include <stdexcept>

#include "app/card_dealing.h"
#include "app/objective_loader.h"
#include "platform/runtime.h"
#include "program_session.h"
#include "values/numbers.h"
#include "values/random.h"

std::filesystem::path sample_list_path(const std::string& file_name)
{
    return std::filesystem::path(bingo_program).parent_path() / "lists" / file_name;
}

DealtCard card_dealt_from(const std::filesystem::path& list, std::int16_t seed)
{
    if (!std::filesystem::is_regular_file(list)) {
        throw std::runtime_error(list.string() + " is missing: the sample lists belong beside the program");
    }
    // The loader prints its complaints on the page, so the runtime needs one;
    // without a window no dialog can be shown, and any error says so below.
    Runtime runtime;
    screen_open(runtime, 640, 240, mode_graphics);
    BingoApp app;
    app.objective_file_name = list.string();
    app.seed = seed;
    random_seed(runtime.random, app.seed);
    const LoadResult result = load_objectives(runtime, app);
    // A loaded result alone is not enough: the list must also fill a card and leave no error
    // pending before anything is dealt.
    if (result != LoadResult::loaded || app.objective_count < objectives_per_card || error_pending(runtime.errors)) {
        throw std::runtime_error(list.string() + " gives no card");
    }
    deal_card(runtime, app);
    return DealtCard{app.game_name, app.list_author, app.list_version, app.card};
}

std::vector<AskedDialog> dialogs_asked_loading(const std::filesystem::path& list)
{
    Runtime runtime;
    screen_open(runtime, 640, 240, mode_graphics);
    std::vector<AskedDialog> asked;
    // The hook must be in place before the load; it records each question before answering, so the
    // list keeps the order asked.
    runtime.hooks.ask_yes_no = [&](const std::string& body, const std::string& caption) {
        asked.push_back({body, caption});
        return DialogAnswer::yes;
    };
    BingoApp app;
    app.objective_file_name = list.string();
    load_objectives(runtime, app);
    return asked;
}

std::string title_header(const DealtCard& card)
{
    return "Bingo for " + card.game_name + " by " + card.list_author + "   v." + card.list_version;
}

std::string title_seed_line(std::int16_t seed) { return "Seed is " + text_of_number(seed); }

std::array<std::string, card_cells> card_texts_as_shown(const DealtCard& card, int selected)
{
    std::array<std::string, card_cells> texts;
    for (int cell = 1; cell <= card_cells; ++cell) {
        const Text& text = card.cells[cell - 1].text;
        // A text of 15 characters keeps 14; shorter ones stay whole even on the selected cell.
        texts[cell - 1] = cell == selected && text.size() >= 15 ? text.substr(0, 14) : text;
    }
    return texts;
}
