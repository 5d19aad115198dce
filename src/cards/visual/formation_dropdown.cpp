#include "cards/visual/formation_dropdown.h"

#include <vector>

#include "gui/layout/element_records.h"
#include "gui/menus/dropdown_list.h"
#include "visual/pitch/formation.h"

namespace visual {

void buildFormationDropdown(WatcherMaster& owner, gui::DropdownList& dropdown, std::string_view selectedKey,
                            std::string_view prefix, Func<void(std::string_view key)> onSelect) {
    dropdown.clear();
    std::vector<FormationEntry> entries;
    if (!listFormations(prefix, entries)) return;
    for (const FormationEntry& entry : entries) dropdown.addItem(entry.fileName, entry.formation.name, false, {});
    dropdown.select(selectedKey, false, true);
    dropdown.setOnSelect(owner, std::move(onSelect));
}

}  // namespace visual
