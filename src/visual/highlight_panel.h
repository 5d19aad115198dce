#pragma once
// visual::buildHighlightPanel: the controls that edit one highlight's parameters (colour,
// blending, bottom type, opacity, circle diameter, cutoff and cone height) in the settings panels
// of the highlight drawing object and the layout highlight.

#include <string_view>

#include "gui/components/animated_row_options.h"
#include "util/co/watcher.h"
#include "util/types.h"
#include "visual/fill_types.h"

namespace gui {
class DropdownList;
class Widget;
}  // namespace gui

namespace visual {

class AssetManager;
class HighlightParams;

inline constexpr const char* HighlightPanelLayout = "layouts/visual/highlight.xml";

using CurveEditorOpener = std::function<void(gui::Widget& host, gui::CurveEditorSlot& editor)>;

// Loads the layout into `container` (owned by a shared pointer) and binds its controls to
// `params`, which outlives them; every callback runs while `owner` lives and calls onChange after
// a change made through the panel. Raises "Cannot fetch element {}" before binding anything when
// the layout lacks a widget.
void buildHighlightPanel(HighlightParams& params, WatcherMaster& owner, AssetManager& assets, gui::Widget& container,
                         const CurveEditorOpener& openCurveEditor, Func<void()> onChange);

// The four bottom types by name, each with its texture, the current one selected without
// notification; a choice of a listed name calls onSelect with its type.
void fillHighlightBottomDropdown(WatcherMaster& owner, AssetManager& assets, gui::DropdownList& dropdown,
                                 HighlightBottomType current, Func<void(HighlightBottomType)> onSelect);

}  // namespace visual
