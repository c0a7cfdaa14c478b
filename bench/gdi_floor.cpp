// gdi_floor.exe: what showing bingo.exe's card frames costs by itself, for
// bench/wine_program.sh, which runs it beside bingo.exe under Wine. There a
// frame shown through GDI is work for the Wine server and the X server as
// well as for the program, a cost no program can go below; this loop
// measures that floor with nothing else of the program around it. It shows
// whole rows stretched by GDI, as bingo.exe did before it sent only the
// changed areas of a frame, widened to the window's factor itself (one
// SetDIBitsToDevice each): the program now sends less than this loop does.
//
//   gdi_floor.exe [--scale N] [--fresh | --marked | --rows TOP:COUNT,...
//                 | --bands N [--band-rows R]] [--seconds S] [--log FILE]
//
// A 640x240 page (640N by 240N client area at --scale N) in a window of the
// main thread, which only waits in GetMessage. A second thread wakes 60
// times a second on a high-resolution waitable timer (a plain one where that
// is refused) and each time changes bands of rows of the page and shows each
// band as the program shows a changed band: GetDC, StretchDIBits of the
// band's own rows (a picture of the band's height starting at its first
// row) onto the band's rectangle at the scale, GdiFlush, ReleaseDC.
//
// The bands are the rows a card at rest changes from one frame to the next
// (read from screenshots of the Linux build, whose presenter is the same):
// --fresh (the default), rows 114 to 133, the cursor frame and the selected
// objective's text; --marked, with all 25 objectives marked, the text rows
// of the other four cell rows as well (8 rows at 40, 80, 160 and 200).
// --rows names bands of its own; --bands spreads N bands of R rows (8 by
// default) evenly over the page (--bands 30 changes every row in bands of 8,
// --bands 1 --band-rows 240 the whole page at once). --seconds ends it after
// S seconds (else it runs until its window is closed); --log writes one line
// a frame in the frame probe's format: microseconds of the performance
// counter, milliseconds since the start, and 0 (no frame is ever skipped
// here).

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int page_width = 640;
constexpr int page_height = 240;
constexpr int frames_a_second = 60;
constexpr wchar_t window_class[] = L"gdi floor";
constexpr wchar_t caption[] = L"gdi floor";

// Documented for Windows 10 1803 and later; mingw-w64's headers lack it.
constexpr DWORD create_waitable_timer_high_resolution = 0x00000002;

struct Band {
    int top = 0;
    int count = 0;
};

const std::vector<Band> fresh_card_rows = {{114, 20}};
const std::vector<Band> marked_card_rows = {{40, 8}, {80, 8}, {114, 20}, {160, 8}, {200, 8}};

struct Options {
    int scale = 1;
    std::vector<Band> bands = fresh_card_rows;
    double seconds = 0;  // 0: until the window is closed
    const char* log = nullptr;
};

bool whole_number(const std::string& text, int low, int high, int& value)
{
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || number < low || number > high) return false;
    value = static_cast<int>(number);
    return true;
}

// TOP:COUNT,TOP:COUNT,...
bool read_rows(const std::string& text, std::vector<Band>& bands)
{
    bands.clear();
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string band = text.substr(at, comma - at);
        const std::size_t colon = band.find(':');
        Band read;
        if (colon == std::string::npos || !whole_number(band.substr(0, colon), 0, page_height - 1, read.top) ||
            !whole_number(band.substr(colon + 1), 1, page_height - read.top, read.count)) {
            return false;
        }
        bands.push_back(read);
        at = comma + 1;
    }
    return true;
}

std::vector<Band> spread_bands(int number, int rows)
{
    std::vector<Band> bands;
    const int spacing = page_height / number;
    for (int band = 0; band < number; ++band) bands.push_back({std::min(band * spacing, page_height - rows), rows});
    return bands;
}

bool read_options(int argc, char** argv, Options& options)
{
    int spread = 0;
    int spread_rows = 8;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--fresh" || name == "--marked") {
            options.bands = name == "--fresh" ? fresh_card_rows : marked_card_rows;
            spread = 0;
            continue;
        }
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        bool good = false;
        if (name == "--scale") {
            good = whole_number(value, 1, 8, options.scale);
        } else if (name == "--rows") {
            good = read_rows(value, options.bands);
            spread = 0;
        } else if (name == "--bands") {
            good = whole_number(value, 1, page_height, spread);
        } else if (name == "--band-rows") {
            good = whole_number(value, 1, page_height, spread_rows);
        } else if (name == "--seconds") {
            char* end = nullptr;
            options.seconds = std::strtod(value.c_str(), &end);
            good = !value.empty() && *end == '\0' && options.seconds > 0;
        } else if (name == "--log") {
            options.log = argv[i];
            good = true;
        }
        if (!good) return false;
    }
    if (spread > 0) {
        if (spread * spread_rows > page_height) return false;
        options.bands = spread_bands(spread, spread_rows);
    }
    return true;
}

long long counter_now()
{
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

long long counter_frequency()
{
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

// What the drawing thread and the window share.
struct Floor {
    Options options;
    HWND window = nullptr;
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(page_width * page_height);
    // Set by WM_PAINT: the next frame shows the whole page, not only its bands.
    std::atomic<bool> whole_wanted{true};
    std::atomic<bool> stopping{false};
};

Floor* the_floor = nullptr;  // for the window procedure

// Shows `count` rows from `top` as one picture of their own.
void show_rows(Floor& state, int top, int count)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = page_width;
    info.bmiHeader.biHeight = -count;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const int scale = state.options.scale;
    HDC dc = GetDC(state.window);
    if (dc == nullptr) return;
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, 0, top * scale, page_width * scale, count * scale, 0, 0, page_width, count,
                  state.pixels.data() + static_cast<std::size_t>(top) * page_width, &info, DIB_RGB_COLORS, SRCCOPY);
    GdiFlush();
    ReleaseDC(state.window, dc);
}

// Each band filled with a colour of this frame, and shown.
void draw_frame(Floor& state, long long frame)
{
    const bool whole = state.whole_wanted.exchange(false);
    int number = 0;
    for (const Band& band : state.options.bands) {
        const auto shade = static_cast<std::uint32_t>((frame * 7 + number * 29) & 0xff);
        const std::uint32_t colour = shade << 16 | (255 - shade) << 8 | static_cast<std::uint32_t>(number * 8 & 0xff);
        auto first = state.pixels.begin() + static_cast<std::ptrdiff_t>(band.top) * page_width;
        std::fill(first, first + static_cast<std::ptrdiff_t>(band.count) * page_width, colour);
        if (!whole) show_rows(state, band.top, band.count);
        ++number;
    }
    if (whole) show_rows(state, 0, page_height);
}

// The frame limiter's schedule: frame n is due n sixtieths of a second after
// the start, waited for on the timer; a frame more than one period late
// starts the schedule afresh instead of hurrying to catch up.
void drawing_thread(Floor& state)
{
    HANDLE timer =
        CreateWaitableTimerExW(nullptr, nullptr, create_waitable_timer_high_resolution, TIMER_ALL_ACCESS);
    if (timer == nullptr) timer = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    std::FILE* log = state.options.log != nullptr ? std::fopen(state.options.log, "w") : nullptr;
    const long long frequency = counter_frequency();
    const long long period = frequency / frames_a_second;
    const long long started = counter_now();
    const long long end =
        state.options.seconds > 0 ? started + static_cast<long long>(state.options.seconds * frequency) : 0;
    long long schedule_start = started;
    long long frame = 0;
    long long drawn = 0;
    while (!state.stopping.load()) {
        ++frame;
        const long long due = schedule_start + frame * period;
        const long long now = counter_now();
        if (now - due > period) {
            schedule_start = now;
            frame = 0;
        } else if (due > now) {
            // Relative due times are negative, in units of 100 ns.
            LARGE_INTEGER wait{};
            wait.QuadPart = -((due - now) * 10'000'000 / frequency);
            if (timer != nullptr && SetWaitableTimer(timer, &wait, 0, nullptr, nullptr, FALSE)) {
                WaitForSingleObject(timer, INFINITE);
            } else {
                Sleep(static_cast<DWORD>((due - now) * 1000 / frequency));
            }
        }
        draw_frame(state, ++drawn);
        const long long shown = counter_now();
        if (log != nullptr) {
            std::fprintf(log, "%lld %lld 0\n", shown / frequency * 1'000'000 + shown % frequency * 1'000'000 / frequency,
                         (shown - started) * 1000 / frequency);
            std::fflush(log);
        }
        if (end != 0 && shown >= end) break;
    }
    if (log != nullptr) std::fclose(log);
    if (timer != nullptr) CloseHandle(timer);
    PostMessageW(state.window, WM_CLOSE, 0, 0);
}

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_PAINT: {
        // The drawing thread repaints the whole page with its next frame.
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        if (the_floor != nullptr) the_floor->whole_wanted.store(true);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, w, l);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    Floor state;
    if (!read_options(argc, argv, state.options)) {
        std::fprintf(stderr,
                     "usage: gdi_floor [--scale N] [--fresh | --marked | --rows TOP:COUNT,... | --bands N "
                     "[--band-rows R]]\n"
                     "                 [--seconds S] [--log FILE]\n"
                     "(rows 0 to %d; N bands of R rows at most %d rows)\n",
                     page_height - 1, page_height);
        return 2;
    }
    the_floor = &state;
    // Pixels are pixels, as in bingo.exe, whose manifest says the same.
    SetProcessDPIAware();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW window_kind{};
    window_kind.lpfnWndProc = window_procedure;
    window_kind.hInstance = instance;
    window_kind.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_kind.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    window_kind.lpszClassName = window_class;
    if (RegisterClassW(&window_kind) == 0) return 1;
    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, page_width * state.options.scale, page_height * state.options.scale};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    state.window = CreateWindowExW(0, window_class, caption, style, CW_USEDEFAULT, CW_USEDEFAULT,
                                   frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                                   nullptr);
    if (state.window == nullptr) return 1;
    ShowWindow(state.window, SW_SHOW);
    std::thread drawing(drawing_thread, std::ref(state));
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    state.stopping.store(true);
    drawing.join();
    return 0;
}
