#pragma once
// What the window does when something outside the program changes it: a
// display change (a game switching resolution or going full screen, a
// monitor plugged in or out, a dock), a move to a monitor of another scale,
// the end of a drag, a restore from the taskbar. None of these is the
// player's own request, so none restores, activates or raises the card, or
// changes its minimised, disabled or on-top state: only the size and place
// that must change do.

enum class WindowChange {
    display,     // WM_DISPLAYCHANGE
    dpi,         // WM_DPICHANGED, with Windows' suggested rectangle
    move_ended,  // WM_EXITSIZEMOVE
    restored,    // WM_SIZE: shown at a size again (after a restore, among others)
};

// The window's state when the change comes.
struct WindowMoment {
    bool minimised = false;
    bool full_screen = false;
    // The player drags the window (between WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE).
    bool moving = false;
    // A fit was left for later: until the end of the drag, or the restore.
    bool fit_owed = false;
};

struct RefitSteps {
    // Windowed: size and place the window at Windows' suggested rectangle.
    bool take_suggested = false;
    // Windowed: the monitor's factor (or the player's), lowered to fit the
    // work area, and the window kept inside it.
    bool fit_windowed = false;
    // Full screen: the window over its monitor, the picture fitted again.
    bool fit_full_screen = false;
    // Nothing fits now; the fit is owed to the end of the drag or the restore.
    bool owe_fit = false;
};

constexpr RefitSteps refit_steps(WindowChange change, WindowMoment moment)
{
    RefitSteps steps;
    // A minimised window keeps its parking place; it is fitted when restored.
    if (moment.minimised) {
        steps.owe_fit = change != WindowChange::move_ended || moment.fit_owed;
        return steps;
    }
    switch (change) {
    case WindowChange::display:
        steps.fit_full_screen = moment.full_screen;
        steps.fit_windowed = !moment.full_screen && !moment.moving;
        steps.owe_fit = !moment.full_screen && moment.moving;
        break;
    case WindowChange::dpi:
        // Full screen covers its monitor whatever its scale.
        if (moment.full_screen) break;
        // Windows moves the window under the pointer as the drag crosses to
        // the other monitor: it is kept inside the work area only once the
        // drag ends, or it would jump away from the pointer.
        steps.take_suggested = true;
        steps.fit_windowed = !moment.moving;
        steps.owe_fit = moment.moving;
        break;
    case WindowChange::restored:
        // A size change in the middle of a drag is the drag's own.
        if (moment.moving) {
            steps.owe_fit = moment.fit_owed;
            break;
        }
        [[fallthrough]];
    case WindowChange::move_ended:
        steps.fit_full_screen = moment.fit_owed && moment.full_screen;
        steps.fit_windowed = moment.fit_owed && !moment.full_screen;
        break;
    }
    return steps;
}
