#pragma once
// The rules of keyboard line entry that need no page: which keys it keeps,
// how long a line may grow, splitting the typed line into one field per
// target (commas and quotes), reading a field as a 16-bit integer, and the
// keys that make a text entry store a given text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "values/text.h"

// The entry keeps at most this many characters; it ignores the keys after.
inline constexpr std::size_t entry_longest = 255;

// Whether the key's character is added to the entry as it is. Enter,
// Backspace, Tab (typed as spaces), the bell and the codes that would move
// the cursor or clear the page never are.
bool entry_keeps_key(std::uint8_t code);

// The fields of `entered`, left to right, without their quotes; nothing when
// the line has more fields than `target_count` or a character other than a
// comma follows a closing quote.
std::optional<std::vector<Text>> entry_split_fields(std::string_view entered, std::size_t target_count);

// The value of a field typed for a 16-bit integer: decimal with an optional
// "-" (-32768 to 32767), or "&H" hexadecimal / "&O" octal up to 65535 keeping
// the low 16 bits. Empty fields, "-", "&", "&H" and "&O" are 0. Leading zeros
// are refused. Nothing when the field is not such a number.
std::optional<std::int16_t> entry_integer16(std::string_view field);

// Why an entry for one text target cannot store a text exactly as it is.
enum class TextTyping {
    fits,
    unkept_character,  // a character no key can add (entry_keeps_key)
    comma_and_quote,   // a comma needs quoting, and a quote inside would end it
    leading_quote,     // typed plainly the quote opens quoting; quoted it closes it
    too_long,          // the keys would run past entry_longest
};

struct TextKeys {
    TextTyping typing = TextTyping::fits;
    // The keys to type before Enter: the text itself, or the text after a
    // double quote when it holds a comma, closed by another where there is
    // room. Too long: the keys that would not fit. Empty otherwise.
    Text keys;
};

// How to type `text` at an entry whose only target is a text, so that Enter
// stores exactly `text`.
TextKeys entry_keys_for_text(std::string_view text);
