/*
 * Finds text in a screenshot by having the X server draw the same text and sliding that picture
 * over the screenshot. Both pictures are first reduced to masks of black or not black, so other
 * colours make no difference. The default display must be the server that drew the screenshot, or
 * the glyphs could differ. A new connection is opened for each search.
 */
#include "fixed_font_text.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Which pixels of a picture are ink: black, the colour the boxes write in.
struct InkMask {
    int width = 0;
    int height = 0;
    std::vector<bool> ink;

    bool at(int x, int y) const { return ink[static_cast<std::size_t>(y) * width + x]; }
};

InkMask ink_of(const Image& image)
{
    InkMask mask{image.width, image.height, {}};
    // Only pure black counts; 0x000001 is already background. The push order, row by row, is what
    // at() indexes by.
    for (const std::uint32_t rgb : image.pixels) mask.ink.push_back(rgb == 0x000000);
    return mask;
}

// `text` as the server draws it in the "fixed" font, black on white, in a
// box exactly as wide as its advance and as high as the font's lines.
InkMask render_in_fixed_font(const std::string& text)
{
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) throw std::runtime_error("cannot open the X display to draw the \"fixed\" font");
    Display* d = display.get();
    XFontStruct* font = XLoadQueryFont(d, "fixed");
    if (font == nullptr) throw std::runtime_error("the X server has no \"fixed\" font");
    const int length = static_cast<int>(text.size());
    InkMask mask{XTextWidth(font, text.data(), length), font->ascent + font->descent, {}};
    const int screen = DefaultScreen(d);
    const Pixmap picture = XCreatePixmap(d, RootWindow(d, screen), static_cast<unsigned>(mask.width),
                                         static_cast<unsigned>(mask.height),
                                         static_cast<unsigned>(DefaultDepth(d, screen)));
    GC gc = XCreateGC(d, picture, 0, nullptr);
    XSetFont(d, gc, font->fid);
    XSetForeground(d, gc, WhitePixel(d, screen));
    XFillRectangle(d, picture, gc, 0, 0, static_cast<unsigned>(mask.width), static_cast<unsigned>(mask.height));
    XSetForeground(d, gc, BlackPixel(d, screen));
    // XDrawString takes the baseline as its y, so drawing at the ascent puts the top of the font's
    // line at row 0.
    XDrawString(d, picture, gc, 0, font->ascent, text.data(), length);
    // XGetImage waits for a reply, and the server handles a client's requests in order, so the
    // drawing is finished by then.
    XImage* pixels = XGetImage(d, picture, 0, 0, static_cast<unsigned>(mask.width),
                               static_cast<unsigned>(mask.height), AllPlanes, ZPixmap);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) mask.ink.push_back(XGetPixel(pixels, x, y) == BlackPixel(d, screen));
    }
    XDestroyImage(pixels);
    XFreeGC(d, gc);
    XFreePixmap(d, picture);
    XFreeFont(d, font);
    return mask;
}

bool matches_at(const InkMask& shown, const InkMask& text, int left, int top)
{
    for (int y = 0; y < text.height; ++y) {
        for (int x = 0; x < text.width; ++x) {
            // Pixels without ink must match as well, so a solid black area does not pass for
            // ordinary text.
            if (shown.at(left + x, top + y) != text.at(x, y)) return false;
        }
    }
    return true;
}

}  // namespace

bool image_shows_fixed_font_text(const Image& image, const std::string& text)
{
    const InkMask wanted = render_in_fixed_font(text);
    const InkMask shown = ink_of(image);
    // The bounds keep the box inside the screenshot, so a text larger than it gives false without
    // any reading outside.
    for (int top = 0; top + wanted.height <= shown.height; ++top) {
        for (int left = 0; left + wanted.width <= shown.width; ++left) {
            if (matches_at(shown, wanted, left, top)) return true;
        }
    }
    return false;
}
