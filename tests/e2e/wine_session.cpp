/*
 * Starts Windows programs through the wine command and settles what they need first: the folder of
 * bingo.exe, file names in Windows form and an environment with a Wine prefix. The launches all
 * pass through wine_launch, which checks that environment before anything starts. A missing
 * setting throws.
 */
#include "wine_session.h"

#include <cstdlib>
#include <stdexcept>

namespace {

const std::string notepad_caption = "Untitled - Notepad";

}  // namespace

std::filesystem::path windows_program_folder()
{
    const char* folder = std::getenv("BINGO_WINDOWS_PROGRAM_DIR");
    if (folder == nullptr || *folder == '\0') {
        throw std::runtime_error("BINGO_WINDOWS_PROGRAM_DIR must name the folder of bingo.exe");
    }
    const std::filesystem::path path = folder;
    if (!std::filesystem::is_regular_file(path / "bingo.exe")) {
        throw std::runtime_error("no bingo.exe in " + path.string());
    }
    return path;
}

// A relative path is first made absolute against the current folder, since the drive letter stands
// for the Unix root: /tmp/box.js becomes Z:\tmp\box.js.
std::string windows_path(const std::filesystem::path& unix_path)
{
    std::string path = "Z:" + std::filesystem::absolute(unix_path).string();
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

Environment wine_environment()
{
    Environment environment = program_environment();
    // An empty prefix is refused like an unset one, because Wine would otherwise fall back to its
    // default prefix in the home folder.
    if (environment["WINEPREFIX"].empty()) {
        throw std::runtime_error("WINEPREFIX is not set: run the Wine tests under with_wine.sh");
    }
    return environment;
}

RunningProgram wine_launch(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& caption)
{
    std::vector<std::string> wine_arguments{program};
    wine_arguments.insert(wine_arguments.end(), arguments.begin(), arguments.end());
    return program_launch("wine", wine_arguments, caption, wine_environment());
}

RunningProgram bingo_exe_launch(const std::vector<std::string>& arguments)
{
    return wine_launch((windows_program_folder() / "bingo.exe").string(), arguments, bingo_caption);
}

// Waits for the window before moving it, as xdotool needs its id.
RunningProgram wine_notepad_off_screen()
{
    RunningProgram notepad = wine_launch("notepad", {}, notepad_caption);
    // The screen is 1024x768; the window keeps its size.
    command_output("xdotool", {"windowmove", "--sync", std::to_string(notepad.window), "2000", "2000"});
    return notepad;
}
