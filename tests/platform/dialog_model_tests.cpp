// The message box's model: body lines and layout, keys (Y, N, Enter, Escape,
// Tab and arrows), mouse clicks, and closing the box, for Yes/No and for OK.

#include <gtest/gtest.h>

#include "platform/dialog_model.h"

namespace {

// Drives the message box's model with no window: a test builds a box from a body text and made-up
// font sizes, feeds it keys or mouse points, and checks the answer that comes back. The model
// keeps the focused and the pressed button between calls, so the order of calls within a test
// matters. Widths are six units per character, measured on the lines that dialog_lines itself
// yields, so text and widths cannot disagree.
DialogMetrics fixed_font_metrics(const std::string& body)
{
    DialogMetrics metrics;
    metrics.line_height = 15;
    metrics.ascent = 11;
    for (const std::string& line : dialog_lines(body)) metrics.line_widths.push_back(6 * static_cast<int>(line.size()));
    metrics.label_width = 18;
    return metrics;
}

// The body goes to both the metrics and the model, so there is one width per line: 42, 84 and 54
// for the default text.
DialogModel yes_no(const std::string& body = "Line:12\nFile not found\nContinue?")
{
    return dialog_model(body, DialogButtons::yes_no, fixed_font_metrics(body));
}

DialogModel ok_box(const std::string& body = "Division by zero")
{
    return dialog_model(body, DialogButtons::ok, fixed_font_metrics(body));
}

TEST(DialogModel, SplitsTheBodyAtLineFeeds)
{
    EXPECT_EQ(dialog_lines("Line:12\nFile not found\nContinue?"),
              (std::vector<std::string>{"Line:12", "File not found", "Continue?"}));
    EXPECT_EQ(dialog_lines("one"), std::vector<std::string>{"one"});
    // Empty lines count: three line feeds give four lines, the last one empty.
    EXPECT_EQ(dialog_lines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b", ""}));
}

TEST(DialogModel, ButtonsSitBelowTheTextInsideTheBox)
{
    const std::string wide(80, 'x');
    const DialogModel model = yes_no(wide + "\nshort");
    ASSERT_EQ(model.buttons.size(), 2u);
    EXPECT_EQ(model.buttons[0].label, "Yes");
    EXPECT_EQ(model.buttons[1].label, "No");
    EXPECT_GE(model.width, 80 * 6);
    const int text_bottom = model.text_top + 2 * model.line_height;
    for (const DialogButton& b : model.buttons) {
        EXPECT_GE(b.area.y, text_bottom - model.line_height);
        EXPECT_GE(b.area.x, 0);
        EXPECT_LE(b.area.x + b.area.width, model.width);
        EXPECT_LE(b.area.y + b.area.height, model.height);
    }
    // The sum is the first column past Yes, so the buttons may touch but not overlap.
    EXPECT_LE(model.buttons[0].area.x + model.buttons[0].area.width, model.buttons[1].area.x);
}

struct KeyCase {
    DialogKey key;
    // An empty answer means the key leaves the box unanswered.
    std::optional<DialogChoice> yes_no_answer;
    std::optional<DialogChoice> ok_answer;
};

TEST(DialogModel, KeysAnswerAsTheirButtons)
{
    const KeyCase cases[] = {
        {DialogKey::letter_y, DialogChoice::yes, std::nullopt},
        {DialogKey::letter_n, DialogChoice::no, std::nullopt},
        {DialogKey::activate, DialogChoice::yes, DialogChoice::ok},  // the first button has the focus
        {DialogKey::escape, std::nullopt, DialogChoice::ok},  // only Yes or No answers a Yes/No box
        {DialogKey::other, std::nullopt, std::nullopt},
    };
    for (const KeyCase& c : cases) {
        // Fresh boxes for each key, since a key may move the focus and so change what activate
        // answers.
        DialogModel a = yes_no();
        DialogModel b = ok_box();
        EXPECT_EQ(dialog_key(a, c.key), c.yes_no_answer) << static_cast<int>(c.key);
        EXPECT_EQ(dialog_key(b, c.key), c.ok_answer) << static_cast<int>(c.key);
    }
}

TEST(DialogModel, TabAndArrowsMoveTheFocusAround)
{
    DialogModel model = yes_no();
    EXPECT_EQ(dialog_key(model, DialogKey::next_button), std::nullopt);
    EXPECT_EQ(model.focus, 1);
    EXPECT_EQ(dialog_key(model, DialogKey::activate), DialogChoice::no);
    dialog_key(model, DialogKey::next_button);
    EXPECT_EQ(model.focus, 0) << "wraps around";
    dialog_key(model, DialogKey::previous_button);
    EXPECT_EQ(model.focus, 1);
    DialogModel ok = ok_box();
    // With a single button the step wraps onto itself, so the focus stays at 0.
    dialog_key(ok, DialogKey::next_button);
    EXPECT_EQ(ok.focus, 0);
}

TEST(DialogModel, AClickAnswersWhenReleasedOnThePressedButton)
{
    DialogModel model = yes_no();
    const DialogRect no = model.buttons[1].area;
    EXPECT_EQ(dialog_mouse_press(model, no.x + 2, no.y + 2), std::nullopt);
    // The press alone moves the focus; the answer waits for the release.
    EXPECT_EQ(model.focus, 1);
    // One less than the width and height is the button's last point, which still counts as inside.
    EXPECT_EQ(dialog_mouse_release(model, no.x + no.width - 1, no.y + no.height - 1), DialogChoice::no);
}

TEST(DialogModel, AClickDraggedOffTheButtonOrOnTheTextAnswersNothing)
{
    DialogModel model = yes_no();
    const DialogRect yes = model.buttons[0].area;
    dialog_mouse_press(model, yes.x + 1, yes.y + 1);
    // One point further right than that is already outside, so the release gives no answer.
    EXPECT_EQ(dialog_mouse_release(model, yes.x + yes.width, yes.y + 1), std::nullopt);
    dialog_mouse_press(model, model.text_left, model.text_top);
    EXPECT_EQ(dialog_mouse_release(model, model.text_left, model.text_top), std::nullopt);
    // -1 stands for no button held.
    EXPECT_EQ(model.pressed, -1);
}

TEST(DialogModel, ClosingTheBoxCountsAsNoOrOk)
{
    // Unlike Escape, which a Yes/No box ignores, closing must yield an answer.
    EXPECT_EQ(dialog_closed(yes_no()), DialogChoice::no);
    EXPECT_EQ(dialog_closed(ok_box()), DialogChoice::ok);
}

}  // namespace
