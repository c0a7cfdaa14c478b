// Dead-key composition: every accent and letter the program composes, the
// pairs it leaves apart, and the accent typed alone with Space.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "keyboard/windows_dead_keys.h"

namespace {

using Characters = std::vector<char32_t>;

// Drives the dead-key tests from one reference table: each entry pairs an accent's dead characters
// with the letters it composes and their results. One test walks the listed letters and expects a
// single composed character, another tries characters the entry doesn't list and expects the pair
// back unchanged, and the Space test reuses just the dead characters. The strings letters and
// composed run in parallel, so index i in one must match index i in the other.
struct AccentReference {
    std::string name;
    Characters dead_characters;  // what the layouts report for its dead key
    std::string letters;
    Characters composed;  // the precomposed letter of each, in order
};

// A letter added here needs its code at the same position: for acute, 'c' is at index 2, as is
// 0x107. Case counts: grave lists 'w' but not 'W', so 'W' is expected to stay apart.
const std::vector<AccentReference> accents = {
    {"grave", {0x60}, "aAeEiInoOuUwy", {0xE0, 0xC0, 0xE8, 0xC8, 0xEC, 0xCC, 0x1F9, 0xF2, 0xD2, 0xF9, 0xD9, 0x1E81, 0x1EF3}},
    {"acute",
     {0xB4, 0x27},
     "aAceEgiIklmnoOprsuUwyYz",
     {0xE1, 0xC1, 0x107, 0xE9, 0xC9, 0x1F5, 0xED, 0xCD, 0x1E31, 0x13A, 0x1E3F, 0x144,
      0xF3, 0xD3, 0x1E55, 0x155, 0x15B, 0xFA, 0xDA, 0x1E83, 0xFD, 0xDD, 0x17A}},
    {"circumflex",
     {0x5E},
     "aAceEghiIjoOsuUwyz",
     {0xE2, 0xC2, 0x109, 0xEA, 0xCA, 0x11D, 0x125, 0xEE, 0xCE, 0x135, 0xF4, 0xD4, 0x15D, 0xFB, 0xDB, 0x175, 0x177,
      0x1E91}},
    {"tilde", {0x7E}, "aAeinNoOuvy", {0xE3, 0xC3, 0x1EBD, 0x129, 0xF1, 0xD1, 0xF5, 0xD5, 0x169, 0x1E7D, 0x1EF9}},
    {"diaeresis",
     {0xA8, 0x22},
     "aAeEhiIoOtuUwxyY",
     {0xE4, 0xC4, 0xEB, 0xCB, 0x1E27, 0xEF, 0xCF, 0xF6, 0xD6, 0x1E97, 0xFC, 0xDC, 0x1E85, 0x1E8D, 0xFF, 0x178}},
    {"ring above", {0xB0, 0x2DA}, "aAuwy", {0xE5, 0xC5, 0x16F, 0x1E98, 0x1E99}},
};

std::string describe(char32_t dead, char32_t next)
{
    std::ostringstream out;
    // The casts make the stream print numbers, and hex stays in force for both: 0xB4 with 'b'
    // gives "dead U+B4 then U+62".
    out << std::hex << std::uppercase << "dead U+" << static_cast<unsigned long>(dead) << " then U+"
        << static_cast<unsigned long>(next);
    return out.str();
}

TEST(DeadKeys, ListedLettersComposeToTheirPrecomposedLetter)
{
    for (const AccentReference& accent : accents) {
        // A fatal check, because the loop below indexes composed by positions in letters and would
        // read past its end if it were shorter.
        ASSERT_EQ(accent.letters.size(), accent.composed.size()) << accent.name;
        for (char32_t dead : accent.dead_characters) {
            for (std::size_t i = 0; i < accent.letters.size(); ++i) {
                const auto letter = static_cast<char32_t>(accent.letters[i]);
                EXPECT_EQ(compose_dead_key(dead, letter), Characters{accent.composed[i]})
                    << accent.name << " " << accent.letters[i] << ": " << describe(dead, letter);
            }
        }
    }
}

TEST(DeadKeys, OtherLettersDigitsAndSignsGiveBothCharacters)
{
    // Space is left out because it yields the accent alone, not both characters.
    std::string others = "0123456789!@#.,;`'^~\"";
    for (char letter = 'a'; letter <= 'z'; ++letter) others += {letter, static_cast<char>(letter - 'a' + 'A')};
    for (const AccentReference& accent : accents) {
        for (char32_t dead : accent.dead_characters) {
            for (char next : others) {
                // The search is case-sensitive, so grave skips 'n' but still checks 'N'.
                if (accent.letters.find(next) != std::string::npos) continue;
                const auto character = static_cast<char32_t>(next);
                // The parentheses keep the macro from splitting its arguments at the comma inside
                // the braces.
                EXPECT_EQ(compose_dead_key(dead, character), (Characters{dead, character}))
                    << accent.name << " " << next << ": " << describe(dead, character);
            }
        }
    }
}

TEST(DeadKeys, PairsOutsideTheTableGiveBothCharacters)
{
    struct PairCase {
        std::string name;
        char32_t dead;
        char32_t next;
    };
    // Several pairs are near misses: ring above composes 'u' to 0x16F but leaves 'U' apart.
    const std::vector<PairCase> cases = {
        {"acute b", 0xB4, 'b'},
        {"US-International acute b", 0x27, 'b'},
        {"grave Y", 0x60, 'Y'},
        {"grave N", 0x60, 'N'},
        {"ring above U", 0x2DA, 'U'},
        {"tilde then an accented letter", 0x7E, 0xE9},
        {"grave twice", 0x60, 0x60},
        {"Enter after a dead key", 0x5E, 13},
        {"cedilla c", 0xB8, 'c'},
        {"caron s", 0x2C7, 's'},
        {"breve a", 0x2D8, 'a'},
        {"a letter as the dead character", 'a', 'e'},
    };
    for (const PairCase& c : cases) {
        EXPECT_EQ(compose_dead_key(c.dead, c.next), (Characters{c.dead, c.next})) << c.name;
    }
}

TEST(DeadKeys, SpaceTypesTheAccentAlone)
{
    for (const AccentReference& accent : accents) {
        for (char32_t dead : accent.dead_characters) {
            EXPECT_EQ(compose_dead_key(dead, U' '), Characters{dead}) << accent.name << " " << describe(dead, U' ');
        }
    }
    // Neither has an entry in accents, so Space must work without any listed letters.
    for (char32_t other_dead : {U'\u00B8', U'\u02C7'}) {  // cedilla, caron
        EXPECT_EQ(compose_dead_key(other_dead, U' '), Characters{other_dead}) << describe(other_dead, U' ');
    }
}

}  // namespace
