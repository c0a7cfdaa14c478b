#pragma once
// The markers of an objective list, as the loader looks for them and the
// card tool checks for them: one home for the format's words.

#include <string_view>

namespace list_marker {
inline constexpr std::string_view format = "BDATA_V1";
inline constexpr std::string_view header = "GAMENAME";
inline constexpr std::string_view start = "OBJECTIVES_START";
inline constexpr std::string_view end = "OBJECTIVES_END";
}  // namespace list_marker
