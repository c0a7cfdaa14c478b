#include "cardtool/tool/run_tool.h"

#include "cardtool/arguments.h"
#include "cardtool/commands.h"
#include "cardtool/exit_status.h"
#include "cardtool/tool/picture_command.h"

// The build passes the project's version in.
const std::string_view version_text = "bingo-card " BINGO_VERSION "\n";

int run_tool(std::span<const std::string> arguments, std::ostream& out, std::ostream& err)
{
    const ParsedArguments parsed = parse_arguments(arguments);
    if (!parsed.request) {
        err << "bingo-card: " << parsed.error << "\n"
            << "Try 'bingo-card --help' for more.\n";
        return exit_usage;
    }
    const ToolRequest& request = *parsed.request;
    switch (request.mode) {
    case ToolMode::help: out << usage_text; return exit_done;
    case ToolMode::version: out << version_text; return exit_done;
    case ToolMode::check: return run_check(request.file, out, err);
    case ToolMode::cards:
        if (request.format == CardFormat::picture) return run_picture(request, err);
        return run_cards(request, out, err);
    }
    return exit_usage;
}
