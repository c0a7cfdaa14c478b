#include "keyboard/entry_fields.h"

#include <algorithm>

#include "screen/control_codes.h"

namespace {

enum class FieldState { start, plain, quoted, after_quote };

std::optional<int> digit_value(char c, int base)
{
    int value = 0;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    } else {
        return std::nullopt;
    }
    if (value >= base) return std::nullopt;
    return value;
}

// Digits in `base` without a leading zero, up to `limit`; an empty run is 0.
std::optional<std::uint32_t> unsigned_digits(std::string_view digits, int base, std::uint32_t limit)
{
    if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        const std::optional<int> digit = digit_value(c, base);
        if (!digit) return std::nullopt;
        value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(*digit);
        // Checked on every digit, so the product above can never overflow.
        if (value > limit) return std::nullopt;
    }
    return value;
}

// "&", "&H..." or "&O...": the digits may not start with 0 at all, since a
// based number has no single-zero spelling other than the bare prefix.
std::optional<std::int16_t> based_integer(std::string_view field)
{
    if (field.size() == 1) return 0;
    int base = 0;
    switch (field[1]) {
    case 'H':
    case 'h': base = 16; break;
    case 'O':
    case 'o': base = 8; break;
    default: return std::nullopt;
    }
    const std::string_view digits = field.substr(2);
    if (!digits.empty() && digits.front() == '0') return std::nullopt;
    constexpr std::size_t most_hex_digits = 16;
    if (base == 16 && digits.size() > most_hex_digits) return std::nullopt;
    const std::optional<std::uint32_t> value = unsigned_digits(digits, base, 0xFFFF);
    if (!value) return std::nullopt;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(*value));
}

std::optional<std::int16_t> decimal_integer(std::string_view field)
{
    const bool negative = field.front() == '-';
    const std::string_view digits = negative ? field.substr(1) : field;
    const std::optional<std::uint32_t> magnitude = unsigned_digits(digits, 10, negative ? 32768 : 32767);
    if (!magnitude) return std::nullopt;
    const auto value = static_cast<std::int32_t>(*magnitude);
    return static_cast<std::int16_t>(negative ? -value : value);
}

}  // namespace

bool entry_keeps_key(std::uint8_t code)
{
    using namespace control_code;
    switch (code) {
    case bell:
    case backspace:
    case tab:
    case line_feed:
    case home:
    case clear_page:
    case carriage_return: return false;
    default: return code < cursor_right || code > cursor_down;
    }
}

std::optional<std::vector<Text>> entry_split_fields(std::string_view entered, std::size_t target_count)
{
    std::vector<Text> fields(1);
    FieldState state = FieldState::start;
    for (char c : entered) {
        switch (state) {
        case FieldState::start:
            if (c == '"') {
                state = FieldState::quoted;
                break;
            }
            state = FieldState::plain;
            [[fallthrough]];
        case FieldState::plain:
            if (c == ',') {
                fields.emplace_back();
                state = FieldState::start;
            } else {
                fields.back() += c;
            }
            break;
        case FieldState::quoted:
            if (c == '"') {
                state = FieldState::after_quote;
            } else {
                fields.back() += c;
            }
            break;
        case FieldState::after_quote:
            if (c != ',') return std::nullopt;
            fields.emplace_back();
            state = FieldState::start;
            break;
        }
    }
    if (fields.size() > target_count) return std::nullopt;
    return fields;
}

std::optional<std::int16_t> entry_integer16(std::string_view field)
{
    if (field.empty()) return 0;
    if (field.front() == '&') return based_integer(field);
    return decimal_integer(field);
}

TextKeys entry_keys_for_text(std::string_view text)
{
    const auto kept = [](char c) { return entry_keeps_key(static_cast<std::uint8_t>(c)); };
    if (!std::all_of(text.begin(), text.end(), kept)) return {TextTyping::unkept_character, {}};
    const bool comma = text.find(',') != std::string_view::npos;
    const bool quote = text.find('"') != std::string_view::npos;
    // Inside quotes the next quote closes the field, so a text that needs
    // quoting may hold none.
    if (comma && quote) return {TextTyping::comma_and_quote, {}};
    if (text.starts_with('"')) return {TextTyping::leading_quote, {}};
    TextKeys typed{TextTyping::fits, comma ? "\"" + Text(text) : Text(text)};
    // A quoted field may run to the end of the line unclosed; the closing
    // quote is typed only where the line has room for it.
    if (comma && typed.keys.size() < entry_longest) typed.keys += '"';
    if (typed.keys.size() > entry_longest) typed.typing = TextTyping::too_long;
    return typed;
}
