/*
 * Lays out a message box and turns input into answers, without drawing anything. dialog_model
 * builds the state once from the body and the measured text; the key and mouse functions then
 * change only its focus and pressed button. An empty result means the box stays open.
 */
#include "platform/dialog_model.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int margin = 16;
constexpr int gap_above_buttons = 14;
constexpr int button_gap = 10;
constexpr int button_min_width = 72;
constexpr int button_padding = 12;
constexpr int minimum_width = 220;

bool has_button(const DialogModel& model, DialogChoice choice)
{
    return std::any_of(model.buttons.begin(), model.buttons.end(),
                       [&](const DialogButton& b) { return b.choice == choice; });
}

// Returns -1 when the point is on no button, the same value that `pressed` holds when nothing is
// pressed.
int button_at(const DialogModel& model, int x, int y)
{
    for (std::size_t i = 0; i < model.buttons.size(); ++i) {
        if (model.buttons[i].area.contains(x, y)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// Empty lines are kept: an empty body gives one empty line, and a trailing newline adds one at the
// end.
std::vector<std::string> dialog_lines(std::string_view body)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = body.find('\n', start);
        lines.emplace_back(body.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

DialogModel dialog_model(std::string_view body, DialogButtons buttons, const DialogMetrics& metrics)
{
    DialogModel model;
    model.lines = dialog_lines(body);
    model.line_height = metrics.line_height;
    model.text_left = margin;
    model.text_top = margin + metrics.ascent;
    // Focus starts at index 0, so Yes is what the activate key answers until the focus moves.
    if (buttons == DialogButtons::yes_no) {
        model.buttons = {{"Yes", DialogChoice::yes, {}}, {"No", DialogChoice::no, {}}};
    } else {
        model.buttons = {{"OK", DialogChoice::ok, {}}};
    }

    const int text_width = metrics.line_widths.empty()
                               ? 0
                               : *std::max_element(metrics.line_widths.begin(), metrics.line_widths.end());
    const int button_width = std::max(button_min_width, metrics.label_width + 2 * button_padding);
    const int button_height = metrics.line_height + 2 * 6;
    const int count = static_cast<int>(model.buttons.size());
    const int row_width = count * button_width + (count - 1) * button_gap;
    // The widest of three needs wins. With short text and a label width of 20, two buttons of 72
    // and their gap take 154, or 186 with margins, so the width is 220.
    model.width = std::max({minimum_width, text_width + 2 * margin, row_width + 2 * margin});
    const int buttons_top =
        margin + static_cast<int>(model.lines.size()) * metrics.line_height + gap_above_buttons;
    model.height = buttons_top + button_height + margin;

    // Centres the row: at width 220 and row width 154 the buttons start at 33 and 115.
    int x = (model.width - row_width) / 2;
    for (DialogButton& button : model.buttons) {
        button.area = {x, buttons_top, button_width, button_height};
        x += button_width + button_gap;
    }
    return model;
}

std::optional<DialogChoice> dialog_key(DialogModel& model, DialogKey key)
{
    const int count = static_cast<int>(model.buttons.size());
    switch (key) {
    case DialogKey::letter_y:
        if (has_button(model, DialogChoice::yes)) return DialogChoice::yes;
        return std::nullopt;
    case DialogKey::letter_n:
        if (has_button(model, DialogChoice::no)) return DialogChoice::no;
        return std::nullopt;
    case DialogKey::activate: return model.buttons[static_cast<std::size_t>(model.focus)].choice;
    case DialogKey::escape:
        // A Yes/No box takes only Yes or No: Escape, pressed to get rid of
        // the box, must not answer No and end the program with the card.
        // A box with only OK takes it as OK.
        if (has_button(model, DialogChoice::no)) return std::nullopt;
        return dialog_closed(model);
    case DialogKey::next_button: model.focus = (model.focus + 1) % count; return std::nullopt;
    // Adding count - 1 steps back without going negative: from 0 of two buttons it gives 1. Focus
    // thus stays a valid index for activate.
    case DialogKey::previous_button: model.focus = (model.focus + count - 1) % count; return std::nullopt;
    case DialogKey::other: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<DialogChoice> dialog_mouse_press(DialogModel& model, int x, int y)
{
    // A press outside the buttons clears `pressed` but leaves the focus where it was. A press
    // alone gives no answer; the release does.
    model.pressed = button_at(model, x, y);
    if (model.pressed >= 0) model.focus = model.pressed;
    return std::nullopt;
}

std::optional<DialogChoice> dialog_mouse_release(DialogModel& model, int x, int y)
{
    // Clears the press whatever the outcome, so a second release without a new press answers
    // nothing.
    const int pressed = std::exchange(model.pressed, -1);
    // Like any push button: it acts only when released over the button it was pressed on.
    if (pressed < 0 || button_at(model, x, y) != pressed) return std::nullopt;
    return model.buttons[static_cast<std::size_t>(pressed)].choice;
}

// Also serves Escape in a box with only OK.
DialogChoice dialog_closed(const DialogModel& model)
{
    return has_button(model, DialogChoice::no) ? DialogChoice::no : DialogChoice::ok;
}
