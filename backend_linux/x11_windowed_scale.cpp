#include <cstdio>

#include "backend_linux/sdl_back_end.h"
#include "backend_linux/x11_screen_facts.h"
#include "presentation/display_scale.h"

namespace {

// The page the program opens; the start-up page, taller, is fitted again
// by the presenter within the same room.
constexpr DisplayMode program_page{640, 240};

}  // namespace

WindowedScale x11_windowed_scale(const WindowChoice& choice, SdlVideoOutput& video)
{
    const std::optional<XScreenFacts> facts = x11_screen_facts();
    if (!facts) return {choice.scale > 0 ? choice.scale : 1, {}};
    const int display_scale = facts->xft_dpi ? scale_of_dpi(*facts->xft_dpi) : 1;
    // The frame the window manager adds is unknown until the window is
    // mapped; the client area alone is fitted.
    const DisplayMode work_area{facts->work_width, facts->work_height};
    video.keep_inside({facts->work_left, facts->work_top, facts->work_width, facts->work_height});
    const ScaleFit fit = fit_chosen_scale(choice, display_scale, program_page, {}, work_area);
    if (fit.lowered) std::fprintf(stderr, "bingo: %s\n", fit.lowered->c_str());
    return {fit.scale, work_area};
}
