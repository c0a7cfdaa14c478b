#pragma once
// The Yes/No dialog a pending run-time error brings up at a statement
// boundary: its wording, and what each answer does to the program.

#include <cstdint>
#include <string>

struct Runtime;

// The texts of the dialog for error `number` at statement `statement`.
std::string error_dialog_body(std::uint32_t statement, std::uint32_t number);
std::string error_dialog_caption(std::uint32_t number);

// Asks whether to go on after the pending error. No ends the application;
// Yes, or a dialog that could not be shown, clears the error.
void show_error(Runtime& runtime, std::uint32_t statement);
