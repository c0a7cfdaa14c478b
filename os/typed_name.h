#pragma once
// Names typed at the File prompt. The prompt keeps code page 437 bytes, the
// characters its font shows, so a typed name is opened by those characters
// and not by its bytes: "Pok\x82mon.txt", which the screen shows as
// "Pokémon.txt", opens the file that the system knows by that name. Bytes
// below 128 stay themselves, control bytes included (their pictures in the
// font are the screen's business), so names in ASCII open as they always did.

#include <string>
#include <string_view>

// The characters of a typed name, in UTF-8 and in UTF-16.
std::string typed_name_utf8(std::string_view typed);
std::u16string typed_name_utf16(std::string_view typed);

// A name (UTF-8) as it is typed at the prompt: every character as its code
// page 437 byte. `missing` is the first character that code page lacks (a
// byte that is not UTF-8 counts as U+FFFD); `bytes` is then incomplete.
struct NameAtPrompt {
    std::string bytes;
    char32_t missing = 0;
};
NameAtPrompt name_at_prompt(std::string_view name);
