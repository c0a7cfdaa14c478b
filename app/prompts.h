#pragma once
// The "File" and "Seed" prompts, the seeding, and the message that sends the
// player back to them when no card can be dealt from the named file.

#include "app/bingo_app.h"
#include "values/text.h"

struct Runtime;

// Asks for the file name and the seed and seeds the generator with it.
void ask_prompts(Runtime& runtime, BingoApp& app);

// Clears the prompts' area and puts `message` under the prompts, where it
// stays while they are asked again.
void show_load_failure(Runtime& runtime, const Text& message);
// Takes the message away again once new answers are in.
void clear_load_failure(Runtime& runtime);

// Where the prompts and the failure message stand.
inline constexpr int file_prompt_row = 16;
inline constexpr int seed_prompt_row = 17;
inline constexpr int prompt_column = 24;
inline constexpr int failure_row = 19;
