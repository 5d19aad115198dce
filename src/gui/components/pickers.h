#pragma once
// Small pickers that settings panels put next to their fields: the font selector, the alignment
// picker, the reset button and a numeric field with its reset button. They keep no state and mark
// no current choice: each reports the user's pick through its callback, bound to the caller's
// WatcherMaster.

#include <cstdint>
#include <string_view>

#include "util/co/watcher.h"
#include "util/types.h"

namespace gui {

class Drag;
class Flow;
class Grid;
class Widget;

using FontPicked = Func<void(std::string_view fontName)>;

// Ten "Ab" buttons, one per program font, in two rows of five.
void createFontSelector(WatcherMaster& watchers, Flow& parent, FontPicked onFont);
// One button of the font selector.
void addFontButton(WatcherMaster& watchers, const Shared<FontPicked>& onFont, Grid& grid, std::string_view fontName);
// Left, centre and right buttons reporting 0, 1 and 2.
void createAlignPicker(WatcherMaster& watchers, Flow& parent, Func<void(uint32_t align)> onAlign);
// A small button that puts a value back to its default.
void addResetButton(Widget& parent, WatcherMaster& watchers, Func<void()> onReset);
// A label, a numeric drag field and a reset button to `defaultValue` (notifying, as a user change
// would); returns the field for the caller to configure.
Shared<Drag> addDragWithReset(Widget& parent, WatcherMaster& watchers, std::string_view labelKey, float defaultValue);

}  // namespace gui
