#include "os/program_folder.h"

std::string folder_of_program(std::string_view program_file, std::string_view separators)
{
    const std::size_t cut = program_file.find_last_of(separators);
    if (cut == std::string_view::npos) return {};
    // A drive's colon stays ("C:bingo.exe" lies in "C:"), and so does the
    // separator of a root: the folder of "/bingo" is "/" and that of
    // "C:\bingo.exe" is "C:\", since "C:" alone means the drive's current folder.
    const bool keep = program_file[cut] == ':' || cut == 0 || program_file[cut - 1] == ':';
    return std::string(program_file.substr(0, keep ? cut + 1 : cut));
}

std::optional<std::string> enter_program_folder(const std::string& folder)
{
    if (folder.empty()) return std::nullopt;
    const std::optional<std::string> why = enter_folder(folder);
    if (!why) return std::nullopt;
    return "the program's folder " + folder + " cannot be entered: " + *why;
}
