// The program's window and process as a user meets them under X: the
// 640x240 window with its caption showing the page's pixels exactly, the
// close button ending the process with code 0, and the exit code 100 with
// SDL's error on standard error when no video driver can start.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "program_session.h"
#include "screen_reader.h"

namespace {

using namespace std::chrono_literals;

// The key probe's test picture: each pixel's colour number is (x + y) & 255.
std::uint32_t test_picture(int x, int y) { return palette_rgb(static_cast<std::uint8_t>((x + y) & 255)); }

// The window may show a frame or two of black before the first drawing.
std::optional<PixelMismatch> wait_for_picture(const RunningProgram& program, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const std::optional<PixelMismatch> mismatch =
            image_first_mismatch(program_screenshot(program), test_picture);
        if (!mismatch || std::chrono::steady_clock::now() >= deadline) return mismatch;
        std::this_thread::sleep_for(50ms);
    }
}

// The window first opens at the start-up text page's size and takes the
// page's size at the presentation after the page is opened, which may come
// just after the caption changes.
Image wait_for_page_size(const RunningProgram& program, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        Image screen = program_screenshot(program);
        if ((screen.width == 640 && screen.height == 240) || std::chrono::steady_clock::now() >= deadline) {
            return screen;
        }
        std::this_thread::sleep_for(20ms);
    }
}

TEST(Window, RunsOnTheSdlLibraryUnderTest)
{
    RunningProgram program = bingo_launch();
    const SdlBuild build = sdl_build_under_test();
    EXPECT_TRUE(process_uses_sdl_build(program.process, build))
        << "expected the " << (build == SdlBuild::compat ? "SDL2-based" : "classic") << " SDL 1.2 library";
    EXPECT_EQ(program_close(program), 0);
}

TEST(Window, Is640By240WithTheProgramsCaption)
{
    RunningProgram program = bingo_launch();
    EXPECT_EQ(window_name(program.window), bingo_caption);
    const Image screen = wait_for_page_size(program, 5s);
    EXPECT_EQ(screen.width, 640);
    EXPECT_EQ(screen.height, 240);
    EXPECT_EQ(program_close(program), 0);
}

// The presentation path with a page of known content: the key probe runs
// on the program's own runtime and fills the page with the test picture.
TEST(Window, ShowsThePagePixelsThroughThePalette)
{
    RunningProgram program = key_probe_launch();
    const Image screen = wait_for_page_size(program, 5s);
    ASSERT_EQ(screen.width, 640);
    ASSERT_EQ(screen.height, 240);
    const std::optional<PixelMismatch> mismatch = wait_for_picture(program, 10s);
    EXPECT_FALSE(mismatch.has_value()) << "first wrong " << describe(*mismatch);
    EXPECT_EQ(program_close(program), 0);
}

TEST(Window, CloseRequestEndsTheProcessWithCodeZero)
{
    RunningProgram program = bingo_launch();
    const auto sent = std::chrono::steady_clock::now();
    window_request_close(program.window);
    // A generous bound that only catches a hang; the time itself is recorded.
    const std::optional<int> code = process_wait(program.process, 5s);
    const auto taken = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
    RecordProperty("close_to_exit_ms", static_cast<int>(taken.count()));
    ASSERT_TRUE(code) << "still running 5 s after the close request";
    EXPECT_EQ(*code, 0);
}

// As a user starts it: no SDL_VIDEODRIVER, and no display or a wrong one.
// The program asks for X11 itself, so classic SDL does not fall back to
// drawing text art into the terminal, nor SDL over SDL2 to running with no
// window at all.
TEST(Window, WithoutAnXDisplayReportsSdlsErrorAndExits100)
{
    for (const char* display : {"", ":97"}) {
        SCOPED_TRACE(std::string("DISPLAY=") + display);
        Environment environment = program_environment();
        environment.erase("SDL_VIDEODRIVER");
        environment.erase("DISPLAY");
        if (*display != '\0') environment["DISPLAY"] = display;
        Process process = process_start(bingo_program, {}, environment);
        const std::optional<int> code = process_wait(process, 10s);
        ASSERT_TRUE(code) << "still running without a display";
        EXPECT_EQ(*code, 100);

        // Libraries may add warnings of their own; ours is one whole line.
        const std::string prefix = "Unable to init SDL: ";
        const std::string errors = process_errors(process);
        const std::size_t start = errors.rfind(prefix);
        ASSERT_NE(start, std::string::npos) << errors;
        ASSERT_TRUE(start == 0 || errors[start - 1] == '\n') << errors;
        const std::size_t end = errors.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "the message has no line end: " << errors;
        EXPECT_GT(end, start + prefix.size()) << "SDL's error text is missing: " << errors;
        EXPECT_EQ(process_output(process), "");
    }
}

}  // namespace
