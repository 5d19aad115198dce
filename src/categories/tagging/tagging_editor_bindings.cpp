// The tagging editor's application of a coding-board button's bindings to events.

#include <algorithm>

#include "categories/tagging/tagging_editor.h"
#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {

void TaggingEditorPimpl::applyBindingsToEvents(const Uuid& player, const Uuid& label, const Uuid& team) {
    std::vector<tagging_data::EntityHandle> targets = selectedEventHandles();
    std::erase_if(targets,
                  [this](const tagging_data::EntityHandle& handle) { return !tagging_->entities.find(handle); });
    if (targets.empty()) targets = recentlyCreated();
    if (targets.empty() || (player.isNull() && label.isNull() && team.isNull())) return;
    beginChange();
    for (const tagging_data::EntityHandle& handle : targets) {
        tagging_data::TagEntity* event = tagging_->entities.find(handle);
        if (!event) continue;
        if (!player.isNull()) tagging_data::addUniqueUuid(event->players, player);
        if (!label.isNull()) event->labels.push_back({label, {}});
        if (!team.isNull()) event->team = team;
        placeEvent(handle, true);
        markEventChanged(handle);
    }
}

}  // namespace categories::tagging
