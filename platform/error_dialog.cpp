#include "platform/error_dialog.h"

#include "errors/error_state.h"
#include "platform/runtime.h"

std::string error_dialog_body(std::uint32_t statement, std::uint32_t number)
{
    std::string body = "Line:" + std::to_string(statement) + "\n";
    body += error_message(number);
    body += "\nContinue?";
    return body;
}

std::string error_dialog_caption(std::uint32_t number)
{
    return "Unhandled Error #" + std::to_string(number);
}

void show_error(Runtime& runtime, std::uint32_t statement)
{
    ErrorState& errors = runtime.errors;
    errors.error_statement = statement;
    const std::uint32_t number = errors.error_number.load(std::memory_order_acquire);
    const DialogAnswer answer =
        runtime.hooks.ask_yes_no(error_dialog_body(statement, number), error_dialog_caption(number));
    if (answer == DialogAnswer::no) application_end(runtime);
    // Yes, or a dialog that could not be shown: go on with the next statement.
    errors.error_number.store(0, std::memory_order_release);
}
