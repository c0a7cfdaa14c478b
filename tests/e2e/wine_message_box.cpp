#include "wine_message_box.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "os/utf8.h"
#include "tests/support/temp_files.h"
#include "wine_session.h"

namespace {

using namespace std::chrono_literals;

// MessageBox styles as the script host's Popup takes them.
constexpr int ok_button = 0;
constexpr int yes_no_buttons = 4;
constexpr int error_icon = 16;
constexpr int question_icon = 32;
constexpr int system_modal = 4096;

// A script host reads a script without a byte order mark in the ANSI code
// page: letters outside ASCII go in as escapes.
std::string script_string(const std::string& text)
{
    std::string quoted = "\"";
    for (const char16_t unit : utf16_of_utf8(text)) {
        if (unit == u'\n') {
            quoted += "\\n";
        } else if (unit >= 0x80) {
            std::array<char, 8> escape{};
            std::snprintf(escape.data(), escape.size(), "\\u%04X", static_cast<unsigned>(unit));
            quoted += escape.data();
        } else {
            if (unit == u'"' || unit == u'\\') quoted += '\\';
            quoted += static_cast<char>(unit);
        }
    }
    return quoted + "\"";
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

// bingo.exe asks in its manifest for the themed controls of Common Controls
// 6, whose buttons Wine draws flat; the script host then asks for them too,
// through a manifest file beside it in the test's Wine prefix.
void script_host_with_common_controls_6()
{
    const char* prefix = std::getenv("WINEPREFIX");
    if (prefix == nullptr || *prefix == '\0') throw std::runtime_error("WINEPREFIX is not set");
    const std::filesystem::path manifest =
        std::filesystem::path(prefix) / "drive_c" / "windows" / "system32" / "wscript.exe.manifest";
    if (std::filesystem::exists(manifest)) return;
    std::ofstream out(manifest);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">\n"
           "  <dependency><dependentAssembly>\n"
           "    <assemblyIdentity type=\"win32\" name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"\n"
           "                      processorArchitecture=\"*\" publicKeyToken=\"6595b64144ccf1df\" language=\"*\"/>\n"
           "  </dependentAssembly></dependency>\n"
           "</assembly>\n";
    if (!out) throw std::runtime_error("cannot write " + manifest.string());
}

Image wine_box_picture(const std::string& body, const std::string& caption, int buttons_and_icon)
{
    script_host_with_common_controls_6();
    const TempDir folder("bingo-wine-box");
    const std::string style = std::to_string(buttons_and_icon + system_modal);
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

}  // namespace

Image wine_yes_no_box_picture(const std::string& body, const std::string& caption)
{
    return wine_box_picture(body, caption, yes_no_buttons + question_icon);
}

Image wine_error_box_picture(const std::string& body, const std::string& caption)
{
    return wine_box_picture(body, caption, ok_button + error_icon);
}
