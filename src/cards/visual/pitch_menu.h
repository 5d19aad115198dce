#pragma once
// The pitch catalogue as a context menu: a heading per sport (ids from 1001), the pitches (ids
// from 1), a separator between sports; a chosen pitch comes back as its reference.

#include <optional>

#include "gui/menus/context_menu.h"
#include "util/co/watcher.h"

namespace gui {
class Widget;
class WidgetHandle;
}  // namespace gui

namespace visual {

class PitchStore;
struct PitchDropdownOptions;

// Heading ids are the running pitch id + 1000; with more than 999 pitches they would meet the
// pitch ids, so the list stops before that.
inline constexpr u32 PitchMenuHeadingIdOffset = 1000;

// Only onSelect, includeBuiltIn and includeWorkspace of the options are used.
void showPitchMenu(PitchStore* workspace, WatcherMaster& owner, gui::WidgetHandle& handle, gui::Widget& anchor,
                   std::optional<gui::ContextMenu::Params> params, PitchDropdownOptions& options);

}  // namespace visual
