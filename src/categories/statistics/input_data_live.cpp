#include "categories/statistics/input_data_live.h"

#include <map>

#include "workspace/tagging_document/tagging_data.h"
#include "workspace/tags.h"

namespace statistics {

InputDataLive::InputDataLive(Workspace& workspace, std::function<const db::TaggingData*()> tagging)
    : workspace_(workspace), tagging_(std::move(tagging)) {}

std::vector<TagEventCount> InputDataLive::eventCountsByTag() {
    if (changed_) fetch();
    return counts_;
}

void InputDataLive::fetch() {
    changed_ = false;
    ++fetchCount_;
    counts_.clear();
    const db::TaggingData* tagging = tagging_ ? tagging_() : nullptr;
    if (!tagging) return;
    std::map<Uuid, u32> byUuid;
    tagging->entities.forEach([&](const auto&, const tagging_data::TagEntity& event) { ++byUuid[event.tag]; });
    std::map<std::string, u32> byName;
    for (const auto& [uuid, events] : byUuid) {
        db::TagData tag;
        // A tag the workspace no longer has still counts, under its uuid.
        const std::string name = workspace::tagGetByUuid(workspace_, uuid, tag) ? tag.name : uuid.toString();
        byName[name] += events;
    }
    for (const auto& [name, events] : byName) counts_.push_back({name, events});
}

}  // namespace statistics
