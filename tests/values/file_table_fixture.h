#pragma once
// A file table over a folder of its own, for the tests of opening, reading
// and closing numbered files on every system.

#include <gtest/gtest.h>

#include <cstdint>

#include "errors/error_state.h"
#include "tests/support/temp_files.h"
#include "values/file_reader.h"

class FileTableTest : public testing::Test {
protected:
    std::uint32_t take_error() { return errors.error_number.exchange(0); }

    Text read(std::int32_t number)
    {
        Text variable = "unchanged";
        file_read_line(files, number, variable);
        return variable;
    }

    // An open that fails leaves no number taken and returns its record.
    void expect_refused(const std::string& name, std::uint32_t error, const char* what)
    {
        file_open_input(files, name, 1);
        EXPECT_EQ(take_error(), error) << what;
        EXPECT_TRUE(files.numbers.empty()) << what;
        EXPECT_EQ(files.free_records.size(), 1u) << what << ": the record goes back to the free list";
    }

    TempDir dir{"bingo-values"};
    ErrorState errors;
    FileTable files{&errors};
};
