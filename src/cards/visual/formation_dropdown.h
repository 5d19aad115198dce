#pragma once
// The formation dropdown of the layout editor: the formations of one sport (file names that
// begin with the pitch's formation text) from "formations/list.json".

#include <string_view>

#include "util/co/watcher.h"
#include "util/types.h"

namespace gui {
class DropdownList;
}

namespace visual {

// Empties the dropdown, then lists the loadable formations whose file name begins with prefix
// (all for an empty prefix) under their names, selects selectedKey and installs onSelect, which
// receives the chosen file name. A missing or malformed list leaves the dropdown empty and
// installs nothing.
void buildFormationDropdown(WatcherMaster& owner, gui::DropdownList& dropdown, std::string_view selectedKey,
                            std::string_view prefix, Func<void(std::string_view key)> onSelect);

}  // namespace visual
