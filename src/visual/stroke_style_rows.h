#pragma once
// Rows of icon buttons that edit a stroke's enumerations in settings panels: the six trail styles
// and the two arrowhead types. A button writes its value into the observable (which emits only on
// a change) and then, in every case, calls the caller's onSelect. The rows do not mark the current
// value.

#include <string_view>

#include "util/co/watcher.h"
#include "util/signal.h"
#include "util/types.h"
#include "visual/stroke_style.h"

namespace gui {
class Button;
class Grid;
class Widget;
}  // namespace gui

namespace visual {

// The trail style row: six 32 × 32 buttons in a grid as wide as the parent. `parent` must be owned
// by a shared pointer (std::bad_weak_ptr otherwise). The handlers run while `owner` lives; `value`
// outlives `owner`.
void buildTrailStylePanel(WatcherMaster& owner, gui::Widget& parent, Observable<TrailStyle>& value,
                          Func<void(TrailStyle)> onSelect);

struct ArrowheadTypeRow {
    Observable<ArrowheadType>* value = nullptr;
    // Moved out by the builder.
    Func<void(ArrowheadType)>* onSelect = nullptr;
    // A caption ("OBJECT_SETTINGS.ARROW.ARROWHEAD") before the row.
    bool withLabel = false;
};

// The arrowhead type row: two 64 × 28 buttons, after the optional caption.
void buildArrowheadTypePanel(WatcherMaster& owner, gui::Widget& parent, const ArrowheadTypeRow& row);

// A 32 × 32 button child of the grid with the translated tooltip and "icons/<iconName>.webp" at
// icon scale 0.8.
gui::Button& addIconButton(gui::Grid& grid, std::string_view tooltipKey, std::string_view iconName);

}  // namespace visual
