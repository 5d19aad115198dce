#pragma once
// The loader's side of the fetch observer (layout_contract.h).

#include <optional>
#include <string_view>

#include "gui/widget_type.h"

namespace gui {

// Tells the observer, if one is installed, of a lookup in the layout of `file` (none for text).
void reportLayoutFetch(std::string_view file, std::string_view id, std::optional<WidgetType> kind);

}  // namespace gui
