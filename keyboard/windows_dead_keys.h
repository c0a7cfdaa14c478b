#pragma once
// Dead-key composition for the Windows window: Windows reports a dead key's
// accent on its own (WM_DEADCHAR) and leaves the combining to whoever reads
// the next character; the Linux build receives the letters already composed.

#include <vector>

// The characters that an accent's dead key followed by `next` types, in
// order: the precomposed letter for the accents and letters the program
// composes, the accent alone when `next` is a space, else both characters.
// `dead` is the character of WM_DEADCHAR: a spacing accent (grave, acute,
// circumflex, tilde, diaeresis, ring above), or the apostrophe and quotation
// mark of the US-International layout.
std::vector<char32_t> compose_dead_key(char32_t dead, char32_t next);
