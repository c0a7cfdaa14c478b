#include "cardtool/arguments.h"

#include <vector>

#include "platform/entry_fields.h"

const std::string_view usage_text =
    "Usage: bingo-card [--json] FILE SEED\n"
    "       bingo-card [--json] FILE --seeds FROM..TO\n"
    "       bingo-card --check FILE\n"
    "\n"
    "Prints the card the bingo program deals from the objective list FILE for\n"
    "SEED, or one card per seed from FROM to TO; --json prints each card as one\n"
    "line of JSON. A seed is written as at the program's \"Seed\" prompt: -32768\n"
    "to 32767, or &H hexadecimal and &O octal. FILE is taken relative to the\n"
    "current directory (the program takes it relative to its own folder).\n"
    "\n"
    "--check FILE reports what the program reads from FILE and what may\n"
    "surprise its author. Exit status: 0 clean, 1 warnings, 2 no card can be\n"
    "dealt, the file cannot be read, or the command line is wrong.\n";

std::optional<std::int16_t> parse_seed(std::string_view text)
{
    const std::optional<std::vector<Text>> fields = entry_split_fields(text, 1);
    if (!fields) return std::nullopt;
    return entry_integer16(fields->front());
}

std::optional<SeedRange> parse_seed_range(std::string_view text)
{
    const std::size_t dots = text.find("..");
    if (dots == std::string_view::npos) return std::nullopt;
    const std::string_view from = text.substr(0, dots);
    const std::string_view to = text.substr(dots + 2);
    if (from.empty() || to.empty()) return std::nullopt;
    const std::optional<std::int16_t> first = parse_seed(from);
    const std::optional<std::int16_t> last = parse_seed(to);
    if (!first || !last || *first > *last) return std::nullopt;
    return SeedRange{*first, *last};
}

namespace {

struct Options {
    bool json = false;
    bool check = false;
    bool help = false;
    std::optional<std::string> seeds;
    std::vector<std::string> operands;
};

ParsedArguments refused(std::string why) { return {std::nullopt, std::move(why)}; }

// Options begin with "--"; a seed such as -5 is an operand. After "--"
// everything is an operand.
std::optional<std::string> read_options(std::span<const std::string> arguments, Options& options)
{
    bool operands_only = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (operands_only || !argument.starts_with("-") || argument == "-" ||
            (!argument.starts_with("--") && argument != "-h")) {
            options.operands.push_back(argument);
        } else if (argument == "--") {
            operands_only = true;
        } else if (argument == "--json") {
            options.json = true;
        } else if (argument == "--check") {
            options.check = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--seeds") {
            if (i + 1 == arguments.size()) return "--seeds needs a range FROM..TO";
            options.seeds = arguments[++i];
        } else if (argument.starts_with("--seeds=")) {
            options.seeds = argument.substr(8);
        } else {
            return "unknown option " + argument;
        }
    }
    return std::nullopt;
}

ParsedArguments check_request(const Options& options)
{
    if (options.json || options.seeds) return refused("--check takes no --json and no --seeds");
    if (options.operands.size() != 1) return refused("--check takes one FILE");
    ToolRequest request;
    request.mode = ToolMode::check;
    request.file = options.operands.front();
    return {request, {}};
}

ParsedArguments cards_request(const Options& options)
{
    ToolRequest request;
    request.mode = ToolMode::cards;
    request.json = options.json;
    if (options.seeds) {
        if (options.operands.size() != 1) return refused("--seeds takes one FILE and no SEED");
        const std::optional<SeedRange> range = parse_seed_range(*options.seeds);
        if (!range) {
            return refused("seed range \"" + *options.seeds +
                           "\" is not FROM..TO with FROM not above TO, each from -32768 to 32767");
        }
        request.first_seed = range->first;
        request.last_seed = range->last;
    } else {
        if (options.operands.size() != 2) return refused("expected FILE and SEED");
        const std::optional<std::int16_t> seed = parse_seed(options.operands[1]);
        if (!seed) return refused("seed \"" + options.operands[1] + "\" is not a whole number from -32768 to 32767");
        request.first_seed = request.last_seed = *seed;
    }
    request.file = options.operands.front();
    return {request, {}};
}

}  // namespace

ParsedArguments parse_arguments(std::span<const std::string> arguments)
{
    Options options;
    if (const std::optional<std::string> wrong = read_options(arguments, options)) return refused(*wrong);
    if (options.help) return {ToolRequest{}, {}};
    if (options.check) return check_request(options);
    return cards_request(options);
}
