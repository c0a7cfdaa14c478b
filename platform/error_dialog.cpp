/*
 * Joins the statement number, the message for the error number and the question into one body,
 * separated by newlines.
 */
#include "platform/error_dialog.h"

#include "errors/error_state.h"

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
