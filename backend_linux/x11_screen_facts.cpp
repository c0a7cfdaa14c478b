/*
 * Gathers the display's scale and free area over a short-lived X connection. x11_screen_facts
 * opens it, reads the resources, lets find_work_area fill in the rectangle from root window
 * properties, and closes it before returning. A missing property only leaves a default in place;
 * without Xlib or a display there is no result at all.
 */
#include "backend_linux/x11_screen_facts.h"

#include <X11/Xatom.h>

#include <vector>

#include "backend_linux/xlib.h"
#include "presentation/x_resource_dpi.h"

namespace {

// A root window property of 32-bit items (Xlib hands them over as longs).
std::vector<long> root_cardinals(const Xlib& x, Display* display, const char* name)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // True asks for an existing atom only: a name that no client has interned gives None, so no
    // window can carry the property.
    const Atom property = x.XInternAtom(display, name, True);
    if (property == None) return {};
    const int status = x.XGetWindowProperty(display, x.XRootWindow(display, x.XDefaultScreen(display)), property, 0,
                                            1024, False, XA_CARDINAL, &type, &format, &count, &remaining, &data);
    std::vector<long> items;
    // An absent property gives type None, and one of another type or format is rejected here, so
    // both end as an empty list.
    if (status == Success && type == XA_CARDINAL && format == 32 && data != nullptr) {
        const auto* values = reinterpret_cast<const long*>(data);
        items.assign(values, values + count);
    }
    if (data != nullptr) x.XFree(data);
    return items;
}

// The current desktop's rectangle of _NET_WORKAREA (x, y, width, height
// for each desktop), else the screen.
void find_work_area(const Xlib& x, Display* display, XScreenFacts& facts)
{
    // The whole screen goes in first, so each early return below leaves a usable area.
    const int screen = x.XDefaultScreen(display);
    facts.work_width = x.XDisplayWidth(display, screen);
    facts.work_height = x.XDisplayHeight(display, screen);
    const std::vector<long> areas = root_cardinals(x, display, "_NET_WORKAREA");
    const std::vector<long> current = root_cardinals(x, display, "_NET_CURRENT_DESKTOP");
    std::size_t desktop = current.empty() ? 0 : static_cast<std::size_t>(current.front());
    // Desktop 1 needs 8 values and reads items 4 to 7; with only 4 values, one rectangle for all
    // desktops, it falls back to the first.
    if ((desktop + 1) * 4 > areas.size()) desktop = 0;
    if (areas.size() < 4) return;
    const long width = areas[desktop * 4 + 2];
    const long height = areas[desktop * 4 + 3];
    if (width <= 0 || height <= 0) return;
    facts.work_left = static_cast<int>(areas[desktop * 4]);
    facts.work_top = static_cast<int>(areas[desktop * 4 + 1]);
    facts.work_width = static_cast<int>(width);
    facts.work_height = static_cast<int>(height);
}

}  // namespace

std::optional<XScreenFacts> x11_screen_facts()
{
    const Xlib& x = xlib();
    if (x.result != 0) return std::nullopt;
    Display* display = x.XOpenDisplay(nullptr);
    if (display == nullptr) return std::nullopt;
    XScreenFacts facts;
    // The string belongs to the display, so it is parsed before XCloseDisplay frees it.
    if (const char* resources = x.XResourceManagerString(display)) facts.xft_dpi = xft_dpi_of_resources(resources);
    find_work_area(x, display, facts);
    x.XCloseDisplay(display);
    return facts;
}
