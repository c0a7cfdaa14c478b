/*
 * Runs poke.exe through Wine to its end and returns its output with the trailing line breaks cut
 * off, turning a missing program, a failing exit code or a timeout into an exception.
 */
#include "wine_poke.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "process.h"
#include "wine_session.h"

namespace {

std::filesystem::path poke_program()
{
    const char* folder = std::getenv("BINGO_WINDOWS_TEST_PROGRAM_DIR");
    // An empty variable counts as unset. The fallback runs only then, so BINGO_WINDOWS_PROGRAM_DIR
    // is not needed while this one names a folder.
    const std::filesystem::path path = (folder != nullptr && *folder != '\0')
                                           ? std::filesystem::path(folder) / "poke.exe"
                                           : windows_program_folder() / "poke.exe";
    if (!std::filesystem::is_regular_file(path)) {
        throw std::runtime_error("no " + path.string() + ": build the Windows tree's poke target");
    }
    return path;
}

}  // namespace

std::string wine_poke(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command{poke_program().string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    Process poke = process_start("wine", command, wine_environment());
    const std::optional<int> code = process_wait(poke, std::chrono::seconds(20));
    std::string output = process_output(poke);
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
    // An empty code also differs from 0, so a program still running after the 20 seconds ends up
    // here too.
    if (code != 0) {
        throw std::runtime_error("poke.exe " + (arguments.empty() ? std::string() : arguments.front()) +
                                 (code ? " ended with code " + std::to_string(*code) : std::string(" did not end")) +
                                 ": " + output + process_errors(poke));
    }
    return output;
}
