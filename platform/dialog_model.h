#pragma once
// The message box's behaviour, apart from the window system: its lines and
// layout, which button has the focus, and what a key, a click or closing the
// window answers. The Xlib dialog draws this model and feeds it events.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class DialogButtons { ok, yes_no };
enum class DialogChoice { ok, yes, no };

// Keys the dialog understands, already told apart from the raw key symbols.
enum class DialogKey { letter_y, letter_n, activate, escape, next_button, previous_button, other };

struct DialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

struct DialogButton {
    std::string label;
    DialogChoice choice;
    DialogRect area;
};

struct DialogModel {
    std::vector<std::string> lines;
    std::vector<DialogButton> buttons;
    int focus = 0;        // index of the button that Enter or Space presses
    int pressed = -1;     // the button under a mouse press, until the release
    int width = 0;
    int height = 0;
    int text_left = 0;    // the first line's left edge and baseline row
    int text_top = 0;
    int line_height = 0;
};

// Measures text in pixels; the Xlib dialog measures with its font.
struct DialogMetrics {
    int line_height = 13;
    int ascent = 10;
    std::vector<int> line_widths;  // one per body line, in order
    int label_width = 0;           // the widest button label
};

std::vector<std::string> dialog_lines(std::string_view body);
DialogModel dialog_model(std::string_view body, DialogButtons buttons, const DialogMetrics& metrics);

// Each returns the answer once the dialog is answered, else nothing.
std::optional<DialogChoice> dialog_key(DialogModel& model, DialogKey key);
std::optional<DialogChoice> dialog_mouse_press(DialogModel& model, int x, int y);
std::optional<DialogChoice> dialog_mouse_release(DialogModel& model, int x, int y);
// Closing the window answers No (OK for a box with only OK).
DialogChoice dialog_closed(const DialogModel& model);
