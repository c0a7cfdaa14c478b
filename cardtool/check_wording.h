#pragma once
// How findings quote a list: items in double quotes with control bytes
// spelled out, places as line numbers.

#include <cstddef>
#include <string>
#include <vector>

#include "cardtool/list_model.h"
#include "cardtool/list_tape.h"

// A text for a terminal: bytes below 32 and byte 127 become \xNN; every
// other byte is written as it is, so a list in UTF-8 reads as it was typed.
std::string printable(const std::string& text);
// printable(text) in double quotes.
std::string quoted(const std::string& text);
// A text of the list as the screen shows it (each byte its code page 437
// character), in double quotes.
std::string quoted_as_shown(const std::string& text);

// The dialog the program shows when it reads an item past the end of the
// file: its caption and, in brackets, its message.
std::string past_end_dialog();

std::string line_of(const ListTape& tape, std::size_t item);
// "line N: " for a real item, "" for no_item.
std::string line_prefix(const ListTape& tape, std::size_t item);

// Lists `lines`, at most `most` of them and a last line saying how many more there are.
std::vector<std::string> capped(std::vector<std::string> lines, std::size_t most = 20);
