// The exact texts of the dialog a pending error brings up.
#include <gtest/gtest.h>

#include "errors/error_state.h"
#include "platform/error_dialog.h"

TEST(ErrorDialog, TextsAreExact)
{
    EXPECT_EQ(error_dialog_body(120, error_code::file_not_found), "Line:120\nFile not found\nContinue?");
    EXPECT_EQ(error_dialog_caption(error_code::file_not_found), "Unhandled Error #53");
    EXPECT_EQ(error_dialog_body(7, 77), "Line:7\nUnprintable error\nContinue?");
    EXPECT_EQ(error_dialog_caption(77), "Unhandled Error #77");
}
