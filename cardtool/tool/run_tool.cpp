/*
 * Parses the arguments and passes the request to the command for its mode, whose result becomes
 * the exit status. Help and version are answered here. Arguments that do not parse, and a picture
 * meant for a terminal, end in refuse, which writes the reason to `err` and returns the usage
 * status.
 */
#include "cardtool/tool/run_tool.h"

#include "cardtool/arguments.h"
#include "cardtool/commands.h"
#include "cardtool/exit_status.h"
#include "cardtool/tool/picture_command.h"

// The build passes the project's version in.
const std::string_view version_text = "bingo-card " BINGO_VERSION "\n";

namespace {

int refuse(const std::string& why, std::ostream& err)
{
    err << "bingo-card: " << why << "\n"
        << "Try 'bingo-card --help' for more.\n";
    return exit_usage;
}

}  // namespace

int run_tool(std::span<const std::string> arguments, std::ostream& out, std::ostream& err, bool out_is_terminal)
{
    const ParsedArguments parsed = parse_arguments(arguments);
    if (!parsed.request) return refuse(parsed.error, err);
    const ToolRequest& request = *parsed.request;
    switch (request.mode) {
    case ToolMode::help: out << usage_text; return exit_done;
    case ToolMode::version: out << version_text; return exit_done;
    case ToolMode::check: return run_check(request.file, out, err);
    case ToolMode::cards:
        if (request.format != CardFormat::picture) return run_cards(request, out, err);
        // Tested before run_picture, so no card is dealt in vain; a picture going to a named file
        // is unaffected by the terminal.
        if (request.picture_file == standard_output_name && out_is_terminal) {
            return refuse(
                "--png - writes the picture to standard output, which is a terminal: redirect it to a file or a pipe",
                err);
        }
        return run_picture(request, out, err);
    }
    // Every case returns, so only a mode that none of them names gets here.
    return exit_usage;
}
