#pragma once
// visual::buildPolygonFillPanel: the controls that edit one polygon fill (pattern, fill colour,
// opacity and frequency, border width, the border's style and colours through the arrow style
// panel, and the blending mode) in the settings panels of the polygon objects.

#include "util/co/watcher.h"
#include "util/types.h"

namespace gui {
class Widget;
}

namespace visual {

struct PolygonFillParams;

inline constexpr const char* PolygonFillPanelLayout = "layouts/visual/polygon_params.xml";

// Loads the layout into `container` (owned by a shared pointer) and binds its controls to
// `params`, which outlives them. onChange(rebuild) follows each change made through the panel;
// rebuild tells whether the owner's renderable must be built again. Raises "Cannot fetch element
// {}" before binding anything when the layout lacks a widget.
void buildPolygonFillPanel(PolygonFillParams& params, WatcherMaster& owner, gui::Widget& container,
                           Func<void(bool rebuild)> onChange);

}  // namespace visual
