/*
 * Picks the chosen factor over the display's, lets fitted_scale fit it to the work area, then
 * compares the result with the choice to decide whether a message goes along.
 */
#include "presentation/window_choice.h"

#include "presentation/display_scale.h"

std::string scale_lowered_message(int asked, int fitted, DisplayMode work_area)
{
    return "--scale " + std::to_string(asked) + " does not fit the screen's work area of " +
           std::to_string(work_area.width) + "x" + std::to_string(work_area.height) + ": the window takes --scale " +
           std::to_string(fitted);
}

ScaleFit fit_chosen_scale(const WindowChoice& choice, int display_scale, DisplayMode page, DisplayMode frame,
                          DisplayMode work_area)
{
    const int wanted = choice.scale > 0 ? choice.scale : display_scale;
    ScaleFit fit;
    fit.scale = fitted_scale(wanted, page, frame, work_area);
    // A choice of 4 fitted to 2 sets the message; with choice 0 and a display factor of 4 fitted
    // to 2, `lowered` stays empty.
    if (choice.scale > 0 && fit.scale < choice.scale) {
        fit.lowered = scale_lowered_message(choice.scale, fit.scale, work_area);
    }
    return fit;
}
