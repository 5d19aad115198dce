#pragma once
// How the entity catalog shows its entries, and the stored names of the modes.

#include <string_view>

#include "util/optional.h"
#include "util/types.h"

enum class CatalogViewMode : u8 { Box = 0, List = 1, Rich = 2 };

// "box", "list" or "rich"; empty for any other value.
std::string_view catalogViewModeName(CatalogViewMode mode);
// The mode of exactly that name; no value for any other text.
Optional<CatalogViewMode> catalogViewModeFromName(std::string_view name);
