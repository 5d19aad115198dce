#include "program/catalog_view_mode.h"

#include <array>

#include "program/name_table.h"

namespace {
constexpr std::array<std::string_view, 3> kCatalogViewModes = {"box", "list", "rich"};
}  // namespace

std::string_view catalogViewModeName(CatalogViewMode mode) { return enumName(kCatalogViewModes, mode); }
Optional<CatalogViewMode> catalogViewModeFromName(std::string_view name) {
    return enumFromName<CatalogViewMode>(kCatalogViewModes, name);
}
