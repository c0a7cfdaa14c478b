#pragma once
// Drives the real reader the way the application does (while not at end,
// read one more field) and records what each read gave, in the same shape
// as the reference model, so the two can be compared.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "errors/error_state.h"
#include "tests/values/field_reference.h"
#include "values/file_reader.h"

inline std::vector<reference::Field> read_all_fields(FileTable& files, ErrorState& errors, std::int32_t number,
                                                     std::size_t max_reads)
{
    std::vector<reference::Field> fields;
    for (std::size_t reads = 0; reads <= max_reads && file_at_end(files, number) == 0; ++reads) {
        Text variable = "unchanged";
        file_read_line(files, number, variable);
        const std::uint32_t error = errors.error_number.exchange(0);
        fields.push_back({variable, error, file_at_end(files, number) != 0});
        if (error != 0 && error != error_code::input_past_end) break;
    }
    return fields;
}
