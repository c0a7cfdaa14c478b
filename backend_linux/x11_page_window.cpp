#include "backend_linux/x11_page_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <atomic>
#include <vector>

#include "backend_linux/xlib.h"
#include "backend_linux/xshm.h"

namespace {

// Errors on the page's own connection are the page's to handle (a shared
// image the server cannot attach, a child whose parent went with SDL's
// window); the handler installed before keeps every other connection's.
std::atomic<Display*> page_display{nullptr};
std::atomic<bool> page_error{false};
XErrorHandler earlier_handler = nullptr;

int on_x_error(Display* display, XErrorEvent* error)
{
    if (display == page_display.load(std::memory_order_acquire)) {
        page_error.store(true, std::memory_order_release);
        return 0;
    }
    return earlier_handler != nullptr ? earlier_handler(display, error) : 0;
}

struct SdlWindow {
    Display* display = nullptr;
    Window window = 0;
};

// The window SDL draws its surface into.
std::optional<SdlWindow> sdl_window()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    if (info.info.x11.display == nullptr || info.info.x11.window == 0) return std::nullopt;
    return SdlWindow{info.info.x11.display, info.info.x11.window};
}

// 24 bits of colour, red, green and blue each in bits of their own. Classic
// SDL makes its window DirectColor (for its gamma ramps); its colour map,
// which the child shares, holds the ramps SDL's own pictures go through.
bool shows_24_bit_colour(const XWindowAttributes& attributes)
{
    if (attributes.depth != 24 || attributes.visual == nullptr) return false;
    return attributes.visual->c_class == TrueColor || attributes.visual->c_class == DirectColor;
}

}  // namespace

struct X11PageWindow::Parts {
    const Xlib& x = xlib();
    Display* display = nullptr;
    bool connected = false;
    // The server takes shared images from this connection.
    bool shared_memory = false;
    // It also makes pixmaps whose pixels are a shared image's own.
    bool shared_pixmaps = false;

    int width = 0;
    int height = 0;
    Window window = 0;
    Pixmap picture = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
    bool image_shared = false;
    // The picture is the shared image itself: the server reads the window's
    // background straight from the program's pixels.
    bool picture_shared = false;
    XShmSegmentInfo segment{};
    std::vector<std::uint32_t> local_pixels;

    bool connect();
    bool make_shared_image(const XWindowAttributes& attributes);
    bool make_local_image(const XWindowAttributes& attributes);
    void make_picture(Window parent, const XWindowAttributes& attributes);
    bool make_window(Window parent, const XWindowAttributes& attributes);
    void drop_image();
};

bool X11PageWindow::Parts::connect()
{
    if (connected) return display != nullptr;
    connected = true;
    if (x.result != 0) return false;
    display = xlib_open_display(x);
    if (display == nullptr) return false;
    page_display.store(display, std::memory_order_release);
    earlier_handler = x.XSetErrorHandler(on_x_error);
    const XShm& shm = xshm();
    shared_memory = shm.bound && shm.XShmQueryExtension(display);
    int major = 0;
    int minor = 0;
    Bool pixmaps = False;
    shared_pixmaps = shared_memory && shm.XShmQueryVersion(display, &major, &minor, &pixmaps) && pixmaps &&
                     shm.XShmPixmapFormat(display) == ZPixmap;
    return true;
}

bool X11PageWindow::Parts::make_shared_image(const XWindowAttributes& attributes)
{
    const XShm& shm = xshm();
    image = shm.XShmCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap,
                                nullptr, &segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (image == nullptr) return false;
    image_shared = true;
    segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * height, IPC_CREAT | 0600);
    if (image->bits_per_pixel != 32 || segment.shmid < 0) {
        drop_image();
        return false;
    }
    segment.shmaddr = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    // Removed now, it lasts until both sides let go of it.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (segment.shmaddr == reinterpret_cast<char*>(-1)) {
        segment.shmaddr = nullptr;
        drop_image();
        return false;
    }
    image->data = segment.shmaddr;
    segment.readOnly = False;
    page_error.store(false, std::memory_order_release);
    shm.XShmAttach(display, &segment);
    // A server on another machine has the extension but cannot attach.
    x.XSync(display, False);
    if (!page_error.load(std::memory_order_acquire)) return true;
    shared_memory = false;
    drop_image();
    return false;
}

bool X11PageWindow::Parts::make_local_image(const XWindowAttributes& attributes)
{
    image = x.XCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, 0,
                           nullptr, static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    if (image == nullptr) return false;
    image_shared = false;
    if (image->bits_per_pixel != 32) {
        drop_image();
        return false;
    }
    local_pixels.assign(static_cast<std::size_t>(image->bytes_per_line / 4) * height, 0);
    image->data = reinterpret_cast<char*>(local_pixels.data());
    return true;
}

// The window's background. Where the server can, it is a pixmap over the
// shared image: a frame then costs the server one copy of its rows, into
// the window, instead of two (into the pixmap, then into the window).
// Otherwise it is a pixmap of the server's own, black, that the image's rows
// are put into.
void X11PageWindow::Parts::make_picture(Window parent, const XWindowAttributes& attributes)
{
    const auto w = static_cast<unsigned>(width);
    const auto h = static_cast<unsigned>(height);
    const auto depth = static_cast<unsigned>(attributes.depth);
    if (image_shared && shared_pixmaps) {
        page_error.store(false, std::memory_order_release);
        // A new segment is all zero bits: black.
        picture = xshm().XShmCreatePixmap(display, parent, segment.shmaddr, &segment, w, h, depth);
        x.XSync(display, False);
        picture_shared = picture != 0 && !page_error.load(std::memory_order_acquire);
        if (picture_shared) return;
        if (picture != 0) x.XFreePixmap(display, picture);
        shared_pixmaps = false;
        page_error.store(false, std::memory_order_release);
    }
    picture = x.XCreatePixmap(display, parent, w, h, depth);
    XGCValues values{};
    values.graphics_exposures = False;
    values.foreground = 0;  // black
    gc = x.XCreateGC(display, picture, GCGraphicsExposures | GCForeground, &values);
    x.XFillRectangle(display, picture, gc, 0, 0, w, h);
}

bool X11PageWindow::Parts::make_window(Window parent, const XWindowAttributes& attributes)
{
    const auto w = static_cast<unsigned>(width);
    const auto h = static_cast<unsigned>(height);
    make_picture(parent, attributes);
    XSetWindowAttributes set{};
    set.background_pixmap = picture;
    set.border_pixel = 0;
    // No events of its own: keys and the pointer go on to SDL's window.
    set.event_mask = NoEventMask;
    window = x.XCreateWindow(display, parent, 0, 0, w, h, 0, attributes.depth, InputOutput, attributes.visual,
                             CWBackPixmap | CWBorderPixel | CWEventMask, &set);
    x.XMapWindow(display, window);
    x.XSync(display, False);
    return !page_error.load(std::memory_order_acquire);
}

void X11PageWindow::Parts::drop_image()
{
    if (image == nullptr) return;
    if (image_shared && segment.shmaddr != nullptr) {
        xshm().XShmDetach(display, &segment);
        // The server lets go before the memory goes.
        x.XSync(display, False);
        shmdt(segment.shmaddr);
    }
    segment = XShmSegmentInfo{};
    image->data = nullptr;  // ours, not Xlib's to free
    XDestroyImage(image);
    image = nullptr;
    local_pixels.clear();
    local_pixels.shrink_to_fit();
}

X11PageWindow::X11PageWindow() : parts_(std::make_unique<Parts>()) {}

X11PageWindow::~X11PageWindow()
{
    close();
}

std::optional<X11PageFormat> X11PageWindow::open(int width, int height)
{
    close();
    Parts& p = *parts_;
    const std::optional<SdlWindow> parent = sdl_window();
    if (!parent || width <= 0 || height <= 0 || !p.connect()) return std::nullopt;
    // SDL's window exists at the server before this connection names it.
    p.x.XSync(parent->display, False);
    XWindowAttributes attributes{};
    page_error.store(false, std::memory_order_release);
    if (p.x.XGetWindowAttributes(p.display, parent->window, &attributes) == 0 ||
        !shows_24_bit_colour(attributes)) {
        return std::nullopt;
    }
    p.width = width;
    p.height = height;
    const bool image_made = (p.shared_memory && p.make_shared_image(attributes)) || p.make_local_image(attributes);
    if (!image_made || !p.make_window(parent->window, attributes)) {
        close();
        return std::nullopt;
    }
    X11PageFormat format;
    format.pitch = p.image->bytes_per_line;
    format.red_mask = static_cast<std::uint32_t>(attributes.visual->red_mask);
    format.green_mask = static_cast<std::uint32_t>(attributes.visual->green_mask);
    format.blue_mask = static_cast<std::uint32_t>(attributes.visual->blue_mask);
    return format;
}

void X11PageWindow::close()
{
    Parts& p = *parts_;
    if (p.display == nullptr) return;
    if (p.window != 0) p.x.XDestroyWindow(p.display, p.window);
    if (p.picture != 0) p.x.XFreePixmap(p.display, p.picture);
    if (p.gc != nullptr) p.x.XFreeGC(p.display, p.gc);
    p.window = 0;
    p.picture = 0;
    p.picture_shared = false;
    p.gc = nullptr;
    p.drop_image();
    p.x.XFlush(p.display);
}

bool X11PageWindow::is_open() const
{
    return parts_->window != 0;
}

std::uint8_t* X11PageWindow::pixels()
{
    Parts& p = *parts_;
    if (p.image == nullptr) return nullptr;
    return reinterpret_cast<std::uint8_t*>(p.image->data);
}

void X11PageWindow::show_area(int left, int top, int width, int height)
{
    Parts& p = *parts_;
    if (p.window == 0 || width <= 0 || height <= 0) return;
    const auto w = static_cast<unsigned>(width);
    const auto h = static_cast<unsigned>(height);
    if (p.image_shared && !p.picture_shared) {
        // No completion event: see the header for why none is waited for.
        xshm().XShmPutImage(p.display, p.picture, p.gc, p.image, left, top, left, top, w, h, False);
    } else if (!p.image_shared) {
        p.x.XPutImage(p.display, p.picture, p.gc, p.image, left, top, left, top, w, h);
    }
    // The window shows its background, the picture, in that area.
    p.x.XClearArea(p.display, p.window, left, top, w, h, False);
}

void X11PageWindow::send()
{
    Parts& p = *parts_;
    if (p.window == 0) return;
    p.x.XFlush(p.display);
    // The few events that come unasked (a new keyboard mapping) are read in
    // with the flush: dropped here, so they do not pile up.
    while (p.x.XEventsQueued(p.display, QueuedAlready) > 0) {
        XEvent event;
        p.x.XNextEvent(p.display, &event);
    }
}
