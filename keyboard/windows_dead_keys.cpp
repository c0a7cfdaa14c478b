/*
 * Works out which characters a dead key and the key after it type together. compose_dead_key first
 * finds the accent that the reported dead character stands for, then looks up that accent with the
 * next character in a table of composed letters. If either lookup fails, both characters are
 * returned as they are, so the result holds one or two characters and is never empty. The tables
 * are constant and nothing is remembered between calls.
 */
#include "keyboard/windows_dead_keys.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

enum class Accent { grave, acute, circumflex, tilde, diaeresis, ring_above };

// Two reported characters may share an accent: U+00B4 and the apostrophe both mean acute, so
// either followed by 'e' gives U+00E9.
struct DeadCharacter {
    char32_t reported;
    Accent accent;
};

// What the layouts report for each accent's dead key.
constexpr DeadCharacter dead_characters[] = {
    {U'\u0060', Accent::grave},       // ` grave accent
    {U'\u00B4', Accent::acute},       // ´ acute accent
    {U'\u0027', Accent::acute},       // ' (US-International)
    {U'\u005E', Accent::circumflex},  // ^ circumflex accent
    {U'\u007E', Accent::tilde},       // ~ tilde
    {U'\u00A8', Accent::diaeresis},   // ¨ diaeresis
    {U'\u0022', Accent::diaeresis},   // " (US-International)
    {U'\u00B0', Accent::ring_above},  // ° degree sign
    {U'\u02DA', Accent::ring_above},  // ˚ ring above
};

// The letter is held as char, which suffices as long as the table has only ASCII letters on this
// side.
struct ComposedLetter {
    Accent accent;
    char letter;
    char32_t composed;
};

// Upper and lower case are separate rows, and a pair that is absent is not composed: grave with
// 'n' gives U+01F9, but grave with 'N' stays two characters. A pair of accent and letter should
// occur once, as the search stops at the first match.
constexpr ComposedLetter composed_letters[] = {
    {Accent::grave, 'a', U'\u00E0'},       // à
    {Accent::grave, 'A', U'\u00C0'},       // À
    {Accent::grave, 'e', U'\u00E8'},       // è
    {Accent::grave, 'E', U'\u00C8'},       // È
    {Accent::grave, 'i', U'\u00EC'},       // ì
    {Accent::grave, 'I', U'\u00CC'},       // Ì
    {Accent::grave, 'n', U'\u01F9'},       // ǹ
    {Accent::grave, 'o', U'\u00F2'},       // ò
    {Accent::grave, 'O', U'\u00D2'},       // Ò
    {Accent::grave, 'u', U'\u00F9'},       // ù
    {Accent::grave, 'U', U'\u00D9'},       // Ù
    {Accent::grave, 'w', U'\u1E81'},       // ẁ
    {Accent::grave, 'y', U'\u1EF3'},       // ỳ
    {Accent::acute, 'a', U'\u00E1'},       // á
    {Accent::acute, 'A', U'\u00C1'},       // Á
    {Accent::acute, 'c', U'\u0107'},       // ć
    {Accent::acute, 'e', U'\u00E9'},       // é
    {Accent::acute, 'E', U'\u00C9'},       // É
    {Accent::acute, 'g', U'\u01F5'},       // ǵ
    {Accent::acute, 'i', U'\u00ED'},       // í
    {Accent::acute, 'I', U'\u00CD'},       // Í
    {Accent::acute, 'k', U'\u1E31'},       // ḱ
    {Accent::acute, 'l', U'\u013A'},       // ĺ
    {Accent::acute, 'm', U'\u1E3F'},       // ḿ
    {Accent::acute, 'n', U'\u0144'},       // ń
    {Accent::acute, 'o', U'\u00F3'},       // ó
    {Accent::acute, 'O', U'\u00D3'},       // Ó
    {Accent::acute, 'p', U'\u1E55'},       // ṕ
    {Accent::acute, 'r', U'\u0155'},       // ŕ
    {Accent::acute, 's', U'\u015B'},       // ś
    {Accent::acute, 'u', U'\u00FA'},       // ú
    {Accent::acute, 'U', U'\u00DA'},       // Ú
    {Accent::acute, 'w', U'\u1E83'},       // ẃ
    {Accent::acute, 'y', U'\u00FD'},       // ý
    {Accent::acute, 'Y', U'\u00DD'},       // Ý
    {Accent::acute, 'z', U'\u017A'},       // ź
    {Accent::circumflex, 'a', U'\u00E2'},  // â
    {Accent::circumflex, 'A', U'\u00C2'},  // Â
    {Accent::circumflex, 'c', U'\u0109'},  // ĉ
    {Accent::circumflex, 'e', U'\u00EA'},  // ê
    {Accent::circumflex, 'E', U'\u00CA'},  // Ê
    {Accent::circumflex, 'g', U'\u011D'},  // ĝ
    {Accent::circumflex, 'h', U'\u0125'},  // ĥ
    {Accent::circumflex, 'i', U'\u00EE'},  // î
    {Accent::circumflex, 'I', U'\u00CE'},  // Î
    {Accent::circumflex, 'j', U'\u0135'},  // ĵ
    {Accent::circumflex, 'o', U'\u00F4'},  // ô
    {Accent::circumflex, 'O', U'\u00D4'},  // Ô
    {Accent::circumflex, 's', U'\u015D'},  // ŝ
    {Accent::circumflex, 'u', U'\u00FB'},  // û
    {Accent::circumflex, 'U', U'\u00DB'},  // Û
    {Accent::circumflex, 'w', U'\u0175'},  // ŵ
    {Accent::circumflex, 'y', U'\u0177'},  // ŷ
    {Accent::circumflex, 'z', U'\u1E91'},  // ẑ
    {Accent::tilde, 'a', U'\u00E3'},       // ã
    {Accent::tilde, 'A', U'\u00C3'},       // Ã
    {Accent::tilde, 'e', U'\u1EBD'},       // ẽ
    {Accent::tilde, 'i', U'\u0129'},       // ĩ
    {Accent::tilde, 'n', U'\u00F1'},       // ñ
    {Accent::tilde, 'N', U'\u00D1'},       // Ñ
    {Accent::tilde, 'o', U'\u00F5'},       // õ
    {Accent::tilde, 'O', U'\u00D5'},       // Õ
    {Accent::tilde, 'u', U'\u0169'},       // ũ
    {Accent::tilde, 'v', U'\u1E7D'},       // ṽ
    {Accent::tilde, 'y', U'\u1EF9'},       // ỹ
    {Accent::diaeresis, 'a', U'\u00E4'},   // ä
    {Accent::diaeresis, 'A', U'\u00C4'},   // Ä
    {Accent::diaeresis, 'e', U'\u00EB'},   // ë
    {Accent::diaeresis, 'E', U'\u00CB'},   // Ë
    {Accent::diaeresis, 'h', U'\u1E27'},   // ḧ
    {Accent::diaeresis, 'i', U'\u00EF'},   // ï
    {Accent::diaeresis, 'I', U'\u00CF'},   // Ï
    {Accent::diaeresis, 'o', U'\u00F6'},   // ö
    {Accent::diaeresis, 'O', U'\u00D6'},   // Ö
    {Accent::diaeresis, 't', U'\u1E97'},   // ẗ
    {Accent::diaeresis, 'u', U'\u00FC'},   // ü
    {Accent::diaeresis, 'U', U'\u00DC'},   // Ü
    {Accent::diaeresis, 'w', U'\u1E85'},   // ẅ
    {Accent::diaeresis, 'x', U'\u1E8D'},   // ẍ
    {Accent::diaeresis, 'y', U'\u00FF'},   // ÿ
    {Accent::diaeresis, 'Y', U'\u0178'},   // Ÿ
    {Accent::ring_above, 'a', U'\u00E5'},  // å
    {Accent::ring_above, 'A', U'\u00C5'},  // Å
    {Accent::ring_above, 'u', U'\u016F'},  // ů
    {Accent::ring_above, 'w', U'\u1E98'},  // ẘ
    {Accent::ring_above, 'y', U'\u1E99'},  // ẙ
};
// The sum is 86 and checks only the total, so a row entered under the wrong accent goes unnoticed.
// Adding or removing a row means changing the accent's number here and in the message.
static_assert(std::size(composed_letters) == 13 + 23 + 18 + 11 + 16 + 5,
              "grave 13, acute 23, circumflex 18, tilde 11, diaeresis 16, ring above 5");

// Matches the reported character itself, so a dead character outside the list, such as the cedilla
// U+00B8, has no accent and never composes.
std::optional<Accent> accent_of(char32_t dead)
{
    const auto* found = std::find_if(std::begin(dead_characters), std::end(dead_characters),
                                     [dead](const DeadCharacter& entry) { return entry.reported == dead; });
    if (found == std::end(dead_characters)) return std::nullopt;
    return found->accent;
}

std::optional<char32_t> composed_letter(Accent accent, char32_t letter)
{
    const auto* found =
        std::find_if(std::begin(composed_letters), std::end(composed_letters), [&](const ComposedLetter& entry) {
            // The table letter is widened rather than the typed character narrowed: cut down to 8
            // bits, U+0161 would become 0x61 and pass for 'a'.
            return entry.accent == accent && static_cast<char32_t>(entry.letter) == letter;
        });
    if (found == std::end(composed_letters)) return std::nullopt;
    return found->composed;
}

}  // namespace

std::vector<char32_t> compose_dead_key(char32_t dead, char32_t next)
{
    // Space must be tested first. It gives the dead character alone, exactly as reported and even
    // when no accent is known for it; further down it would match no letter and come out as a
    // second character.
    if (next == U' ') return {dead};
    if (const auto accent = accent_of(dead)) {
        if (const auto letter = composed_letter(*accent, next)) return {*letter};
    }
    // Circumflex followed by 'x' ends here as '^' and 'x', and so does the same dead key pressed
    // twice, as '^' and '^'.
    return {dead, next};
}
