#pragma once
// The wording of the Yes/No dialog a pending run-time error brings up at a
// statement boundary (the runtime asks it and acts on the answer).

#include <cstdint>
#include <string>

// The texts of the dialog for error `number` at statement `statement`.
std::string error_dialog_body(std::uint32_t statement, std::uint32_t number);
std::string error_dialog_caption(std::uint32_t number);
