/*
 * Separates the window options from the other arguments in one walk from left to right.
 * take_window_options recognises each option, and take_scale reports how many arguments it used so
 * that the walk can step over them. Whatever is not a window option goes to rest in its order. The
 * first error ends the walk, and the result is then returned with the error set.
 */
#include "app/window_options.h"

// The range 1 to 8 is written out here, so it has to be changed together with
// largest_chosen_scale.
const std::string_view window_options_usage_text =
    "\n"
    "Window options (before or after LIST and SEED):\n"
    "  --scale N   show each page pixel as an N by N block, N from 1 to 8: the\n"
    "              window is 640N by 240N pixels. Without it the window follows\n"
    "              the display's scale (Windows' display setting; on Linux the X\n"
    "              resource Xft.dpi over 96). A window larger than the screen's\n"
    "              work area is made smaller until it fits.\n"
    "  --on-top    keep the window above other windows while it is windowed\n"
    "\n"
    "For a race beside the game, for example in a shortcut or launcher:\n"
    "  bingo --scale 2 --on-top ~/races/mylist.txt 1234\n";

namespace {

constexpr std::string_view scale_option = "--scale";
constexpr std::string_view on_top_option = "--on-top";

std::optional<int> scale_of(std::string_view value)
{
    // Exactly one digit is accepted: "3" gives 3, while "", "0", "02" and "+2" are refused. The
    // length test comes first so that an empty value is not indexed, and comparing one character
    // works only while the largest scale is below 10.
    if (value.size() != 1 || value[0] < '1' || value[0] > '0' + largest_chosen_scale) return std::nullopt;
    return value[0] - '0';
}

std::string scale_refusal(std::string_view value)
{
    return std::string(scale_option) + " takes a whole number from 1 to " + std::to_string(largest_chosen_scale) +
           ", not '" + std::string(value) + "'";
}

std::string repeated(std::string_view option)
{
    return std::string(option) + " is given more than once";
}

// Reads one --scale, its value in the next argument or after "=". Returns
// how many arguments it took, or sets the error.
std::size_t take_scale(const std::vector<std::string>& arguments, std::size_t at, WindowOptions& options)
{
    const std::string& argument = arguments[at];
    std::size_t taken = 1;
    std::string_view value;
    if (argument.size() > scale_option.size()) {
        // A longer argument has "=" after the name, as is_scale_option made sure: "--scale=2"
        // yields "2", and "--scale=" an empty value that scale_of refuses.
        value = std::string_view(argument).substr(scale_option.size() + 1);
    } else if (at + 1 < arguments.size()) {
        // The next argument is the value whatever it looks like, so "--scale --on-top" is refused
        // with "--on-top" as the bad number.
        value = arguments[at + 1];
        taken = 2;
    } else {
        options.error = std::string(scale_option) + " needs a number from 1 to " +
                        std::to_string(largest_chosen_scale);
        return taken;
    }
    // Zero means no scale chosen yet, which holds because scale_of does not return 0. A repeat is
    // refused before its value is looked at, even when it is the same number.
    if (options.choice.scale != 0) {
        options.error = repeated(scale_option);
    } else if (const std::optional<int> scale = scale_of(value)) {
        options.choice.scale = *scale;
    } else {
        options.error = scale_refusal(value);
    }
    return taken;
}

bool is_scale_option(const std::string& argument)
{
    // Requiring "=" keeps a word such as "--scaled" out; it goes to rest like other unknown
    // arguments.
    return argument == scale_option || (argument.starts_with(scale_option) && argument.size() > scale_option.size() &&
                                        argument[scale_option.size()] == '=');
}

}  // namespace

WindowOptions take_window_options(const std::vector<std::string>& arguments)
{
    WindowOptions options;
    std::size_t at = 0;
    while (at < arguments.size() && !options.error) {
        const std::string& argument = arguments[at];
        // Stops without stepping past "--", so the insert after the loop copies it and all that
        // follows: "a --on-top -- --scale" leaves "a", "--" and "--scale" in rest.
        if (argument == "--") break;
        if (is_scale_option(argument)) {
            at += take_scale(arguments, at, options);
            continue;
        }
        if (argument == on_top_option) {
            if (options.choice.on_top) options.error = repeated(on_top_option);
            options.choice.on_top = true;
        } else {
            options.rest.push_back(argument);
        }
        ++at;
    }
    if (options.error) return options;
    options.rest.insert(options.rest.end(), arguments.begin() + static_cast<std::ptrdiff_t>(at), arguments.end());
    return options;
}
