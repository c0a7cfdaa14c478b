/*
 * Turns the command line into one request or a message saying why it is refused. Reading goes in
 * two passes: read_options sorts the words into options and operands without judging how they
 * combine, then check_request or cards_request rejects conflicts and fills in the request. Help
 * and version are answered between the passes, so they win over conflicting options but not over
 * an unknown one. Seeds pass through parse_seed whether they come alone or as the ends of a range.
 */
#include "cardtool/arguments.h"

#include <vector>

#include "keyboard/entry_fields.h"

const std::string_view usage_text =
    "Usage: bingo-card [--json | --board] FILE SEED\n"
    "       bingo-card [--json | --board] FILE --seeds FROM..TO\n"
    "       bingo-card FILE SEED --png PICTURE\n"
    "       bingo-card --check FILE\n"
    "       bingo-card --help | --version\n"
    "\n"
    "Prints the card the bingo program deals from the objective list FILE for\n"
    "SEED, or one card per seed from FROM to TO. A seed is written as at the\n"
    "program's \"Seed\" prompt: -32768 to 32767, or &H hexadecimal and &O octal.\n"
    "FILE is taken relative to the current directory (the program takes it\n"
    "relative to its own folder). Texts appear as the card shows them: each\n"
    "byte as its code page 437 character, written in UTF-8.\n"
    "\n"
    "  --json         each card as one line of JSON\n"
    "  --board        each card as one line of a web bingo board: a JSON array\n"
    "                 of 25 objects whose \"name\" is a cell's text\n"
    "  --png PICTURE  the card as the program's play screen shows it, written\n"
    "                 to the PNG file PICTURE, or to standard output for -\n"
    "  --check FILE   what the program reads from FILE and what may surprise\n"
    "                 its author\n"
    "  --help         this text\n"
    "  --version      the tool's version\n"
    "  --             everything after it is FILE or SEED, even with a dash\n"
    "\n"
    "With --seeds, a card that an earlier seed of the range already dealt says\n"
    "\"same card as seed N\" (with --json: \"same_as\":N; with --board: on\n"
    "standard error): seeds far apart can deal the same card.\n"
    "\n"
    "Exit status: 0 done (for --check: nothing to warn about), 1 --check found\n"
    "warnings, 2 no card can be dealt or FILE cannot be read, 64 the command\n"
    "line is wrong, 73 PICTURE cannot be written.\n";

std::optional<std::int16_t> parse_seed(std::string_view text)
{
    const std::optional<std::vector<Text>> fields = entry_split_fields(text, 1);
    // A refused split ends here; the line below relies on a successful one holding at least one
    // field.
    if (!fields) return std::nullopt;
    return entry_integer16(fields->front());
}

// Splits at the first two dots, so "-3..5" gives -3 and 5. Equal ends are accepted as a range of
// one seed, while a missing end, as in "5..", or a falling range is refused.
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

// What the words said, before any check of whether they fit together. Which operand is FILE and
// which is SEED is decided later, by position.
struct Options {
    bool check = false;
    bool help = false;
    bool version = false;
    // Each output option met, in order.
    std::vector<CardFormat> formats;
    std::string picture_file;
    std::optional<std::string> seeds;
    std::vector<std::string> operands;
};

// A result without a request is a refusal, and the text beside it is the reason.
ParsedArguments refused(std::string why) { return {std::nullopt, std::move(why)}; }

// A seed such as -5 is an operand, and so is a lone "-"; any other word
// that starts with a dash is an option.
bool is_operand(const std::string& argument)
{
    if (!argument.starts_with("-") || argument == "-") return true;
    // Only a digit after the dash makes a seed: -5 is an operand, but -&H5 is treated as an option
    // unless "--" comes before it.
    return argument.size() > 1 && argument[1] >= '0' && argument[1] <= '9';
}

enum class ValueOption { absent, given, missing };

// An option that takes a value, written "--name VALUE" or "--name=VALUE":
// whether `arguments[i]` is that option, and its value in `value`.
ValueOption option_value(std::span<const std::string> arguments, std::size_t& i, std::string_view name,
                         std::string& value)
{
    const std::string& argument = arguments[i];
    // The character after the name must be "=", so "--seedsX" does not match "--seeds". An empty
    // value, as in "--png=", still counts as given and is left for cards_request to refuse.
    if (argument.starts_with(name) && argument.size() > name.size() && argument[name.size()] == '=') {
        value = argument.substr(name.size() + 1);
        return ValueOption::given;
    }
    if (argument != name) return ValueOption::absent;
    if (i + 1 == arguments.size()) return ValueOption::missing;
    // Moves the caller's index on, so the value is not read again as a word of its own. It is
    // taken even when it starts with a dash, which lets "--seeds -5..5" work.
    value = arguments[++i];
    return ValueOption::given;
}

// False means only that the word is none of these flags; read_options then tries it as an option
// with a value.
bool read_flag(const std::string& argument, Options& options)
{
    if (argument == "--json") {
        options.formats.push_back(CardFormat::json);
    } else if (argument == "--board") {
        options.formats.push_back(CardFormat::board);
    } else if (argument == "--check") {
        options.check = true;
    } else if (argument == "--help" || argument == "-h") {
        options.help = true;
    } else if (argument == "--version") {
        options.version = true;
    } else {
        return false;
    }
    return true;
}

// After "--" everything is an operand.
std::optional<std::string> read_options(std::span<const std::string> arguments, Options& options)
{
    bool operands_only = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string value;
        // Tested first, so that after "--" even "--json" or a second "--" is kept as an operand.
        if (operands_only || is_operand(argument)) {
            options.operands.push_back(argument);
        } else if (argument == "--") {
            operands_only = true;
        } else if (read_flag(argument, options)) {
            continue;
        } else if (const ValueOption seeds = option_value(arguments, i, "--seeds", value);
                   seeds != ValueOption::absent) {
            if (seeds == ValueOption::missing) return "--seeds needs a range FROM..TO";
            // When --seeds is repeated, the last range replaces the earlier ones.
            options.seeds = value;
        } else if (const ValueOption png = option_value(arguments, i, "--png", value); png != ValueOption::absent) {
            if (png == ValueOption::missing) return "--png needs a FILE to write";
            // Recorded among the formats as well, so that --png conflicts with --json, --board and
            // --check by the same tests as the others.
            options.formats.push_back(CardFormat::picture);
            options.picture_file = value;
        } else {
            return "unknown option " + argument;
        }
    }
    return std::nullopt;
}

// Conflicting options are refused rather than ignored, and a SEED counts as a surplus operand
// here.
ParsedArguments check_request(const Options& options)
{
    if (!options.formats.empty() || options.seeds) {
        return refused("--check takes no --json, --board, --png or --seeds");
    }
    if (options.operands.size() != 1) return refused("--check takes one FILE");
    ToolRequest request;
    request.mode = ToolMode::check;
    request.file = options.operands.front();
    return {request, {}};
}

// Returns the complaint, or nothing when the seeds are stored in the request. It also checks the
// number of operands, which differs between the two ways of giving seeds.
std::optional<std::string> read_seeds(const Options& options, ToolRequest& request)
{
    if (options.seeds) {
        if (options.operands.size() != 1) return "--seeds takes one FILE and no SEED";
        const std::optional<SeedRange> range = parse_seed_range(*options.seeds);
        if (!range) {
            return "seed range \"" + *options.seeds +
                   "\" is not FROM..TO with FROM not above TO, each from -32768 to 32767";
        }
        request.first_seed = range->first;
        request.last_seed = range->last;
        return std::nullopt;
    }
    if (options.operands.size() != 2) return "expected FILE and SEED";
    const std::optional<std::int16_t> seed = parse_seed(options.operands[1]);
    if (!seed) return "seed \"" + options.operands[1] + "\" is not a whole number from -32768 to 32767";
    // A single seed becomes a range of one: 7 gives first and last 7, so both forms fill the same
    // two fields.
    request.first_seed = request.last_seed = *seed;
    return std::nullopt;
}

ParsedArguments cards_request(const Options& options)
{
    ToolRequest request;
    request.mode = ToolMode::cards;
    for (const CardFormat format : options.formats) {
        // Comparing with the first format lets a repeated option through: "--json --json" is
        // accepted, "--json --board" is not.
        if (format != options.formats.front()) return refused("choose one of --json, --board and --png");
    }
    // Without an output option, the request keeps the format it was created with.
    if (!options.formats.empty()) request.format = options.formats.front();
    if (request.format == CardFormat::picture) {
        if (options.seeds) return refused("--png writes one card: give a SEED, not --seeds");
        if (options.picture_file.empty()) return refused("--png needs a FILE to write");
        request.picture_file = options.picture_file;
    }
    if (const std::optional<std::string> wrong = read_seeds(options, request)) return refused(*wrong);
    // Must follow read_seeds, which has made sure that there is at least one operand.
    request.file = options.operands.front();
    return {request, {}};
}

}  // namespace

ParsedArguments parse_arguments(std::span<const std::string> arguments)
{
    Options options;
    if (const std::optional<std::string> wrong = read_options(arguments, options)) return refused(*wrong);
    // Help is the request left at its defaults, so changing the default mode of ToolRequest would
    // change what --help does.
    if (options.help) return {ToolRequest{}, {}};
    if (options.version) {
        ToolRequest request;
        request.mode = ToolMode::version;
        return {request, {}};
    }
    if (options.check) return check_request(options);
    return cards_request(options);
}
