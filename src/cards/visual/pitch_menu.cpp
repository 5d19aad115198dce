#include "cards/visual/pitch_menu.h"

#include <string>
#include <utility>
#include <vector>

#include "cards/visual/pitch_dropdown.h"
#include "gui/root.h"
#include "visual/pitch/pitch.h"

namespace visual {

namespace {

constexpr float HeadingRowHeight = 22.0f;
constexpr float PitchRowHeight = 28.0f;

}  // namespace

void showPitchMenu(PitchStore* workspace, WatcherMaster& owner, gui::WidgetHandle& handle, gui::Widget& anchor,
                   std::optional<gui::ContextMenu::Params> params, PitchDropdownOptions& options) {
    const Shared<gui::ContextMenu> menu = gui::ContextMenu::create(handle, anchor, params);
    auto keys = std::make_shared<std::vector<std::pair<u32, std::string>>>();
    u32 id = 1;
    std::string group;
    bool firstRow = true;
    enumeratePitches(
        workspace,
        [&](const Pitch& pitch, std::string_view key, std::string_view label) {
            // Past this a heading id would equal a pitch id.
            if (id >= PitchMenuHeadingIdOffset) return;
            if (pitch.formation != group) {
                if (!firstRow) menu->addSeparator();
                gui::ContextMenu::ItemStyle heading;
                heading.height = HeadingRowHeight;
                heading.enabled = false;
                menu->addButton(id + PitchMenuHeadingIdOffset, pitch.formation, false, std::move(heading));
                group = pitch.formation;
            }
            gui::ContextMenu::ItemStyle row;
            row.height = PitchRowHeight;
            menu->addButton(id, label, false, std::move(row));
            keys->emplace_back(id, std::string(key));
            ++id;
            firstRow = false;
        },
        options.includeBuiltIn, options.includeWorkspace, anchor.root ? anchor.root->localisation() : nullptr);
    menu->setOnSubmit(owner, [keys, onSelect = std::move(options.onSelect)](u32 chosen) mutable {
        for (const auto& [entryId, key] : *keys) {
            if (entryId != chosen) continue;
            const PitchRef ref = PitchRef::fromText(key);
            if (!ref.empty() && onSelect) onSelect(ref);
        }
    });
}

}  // namespace visual
