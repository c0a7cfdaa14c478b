#pragma once
// The fuzz targets are built with clang 14, which cannot use this C++
// library's std::source_location (its header needs a builtin that came with
// clang 15), so the header declares nothing. The program takes from it only
// the line number that its error dialogs show after "Line:"; for the fuzz
// builds this stand-in gives it from the builtins clang 14 has. Forced in
// with -include, for the fuzz targets only.

#include <source_location>

#if !defined(__cpp_lib_source_location)
#include <cstdint>

namespace std {
struct source_location {
    static constexpr source_location current(std::uint_least32_t line = __builtin_LINE(),
                                             std::uint_least32_t column = __builtin_COLUMN(),
                                             const char* file = __builtin_FILE(),
                                             const char* function = __builtin_FUNCTION()) noexcept
    {
        source_location here;
        here.line_ = line;
        here.column_ = column;
        here.file_ = file;
        here.function_ = function;
        return here;
    }
    constexpr std::uint_least32_t line() const noexcept { return line_; }
    constexpr std::uint_least32_t column() const noexcept { return column_; }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr const char* function_name() const noexcept { return function_; }

private:
    std::uint_least32_t line_ = 0;
    std::uint_least32_t column_ = 0;
    const char* file_ = "";
    const char* function_ = "";
};
}  // namespace std
#endif
