#include "wine_message_box.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "tests/support/temp_files.h"
#include "wine_session.h"

namespace {

using namespace std::chrono_literals;

// MessageBox styles as the script host's Popup takes them.
constexpr int yes_no_buttons = 4;
constexpr int question_icon = 32;
constexpr int system_modal = 4096;

std::string script_string(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\n') {
            quoted += "\\n";
        } else {
            if (c == '"' || c == '\\') quoted += '\\';
            quoted += c;
        }
    }
    return quoted + "\"";
}

// Wine's drive Z: is the root of the Unix file system.
std::string windows_path(const std::string& unix_path)
{
    std::string path = "Z:" + unix_path;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

// The box's picture once it has been drawn: the same in two screenshots a
// moment apart.
Image settled_picture(WindowId box)
{
    Image shown = window_screenshot(box);
    for (int shot = 0; shot < 50; ++shot) {
        std::this_thread::sleep_for(100ms);
        Image later = window_screenshot(box);
        if (later.pixels == shown.pixels) return later;
        shown = std::move(later);
    }
    throw std::runtime_error("the reference message box never stopped changing");
}

}  // namespace

Image wine_yes_no_box_picture(const std::string& body, const std::string& caption)
{
    const TempDir folder("bingo-wine-box");
    const std::string style = std::to_string(yes_no_buttons + question_icon + system_modal);
    const std::string script = folder.write(
        "box.js", "new ActiveXObject(\"WScript.Shell\").Popup(" + script_string(body) + ", 0, " +
                      script_string(caption) + ", " + style + ");\n");
    RunningProgram host = wine_launch("wscript", {windows_path(script)}, caption);
    const Image picture = settled_picture(host.window);
    window_send_keys(host.window, {"Return"});
    const std::optional<int> code = process_wait(host.process, 10s);
    if (code != 0) {
        throw std::runtime_error("the reference message box did not close: " +
                                 (code ? "its script host ended with code " + std::to_string(*code)
                                       : std::string("its script host still runs")) +
                                 "; it wrote " + process_output(host.process) + process_errors(host.process));
    }
    return picture;
}
