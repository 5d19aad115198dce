#pragma once
// The line under the file selector's grid that names the selected entries.

#include <string>
#include <string_view>
#include <vector>

namespace gui {

inline constexpr std::size_t SelectionSummaryLimit = 80;

// The names joined with ", ". Once the text grows past 80 bytes it is cut to at most 80 bytes,
// never inside a UTF-8 sequence, and ends in " (...)"; later names are left out.
std::string selectionSummary(const std::vector<std::string_view>& names);

}  // namespace gui
