#pragma once
// A file table over a folder of its own, for the tests of opening, reading
// and closing numbered files on every system.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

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

    struct Refusal {
        const char* what;
        std::string name;
        std::uint32_t error;
    };

    // Each open fails with its error, leaves no number taken and returns its
    // record to the free list.
    void expect_refused(std::initializer_list<Refusal> refusals)
    {
        for (const Refusal& r : refusals) {
            file_open_input(files, r.name, 1);
            EXPECT_EQ(take_error(), r.error) << r.what;
            EXPECT_TRUE(files.numbers.empty()) << r.what;
            EXPECT_EQ(files.free_records.size(), 1u) << r.what << ": the record goes back to the free list";
        }
    }

    TempDir dir{"bingo-values"};
    ErrorState errors;
    FileTable files{&errors};
};
