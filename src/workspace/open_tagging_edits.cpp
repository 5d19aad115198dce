#include "workspace/open_tagging_edits.h"

#include "workspace/tagging_document/tagging_data.h"
#include "workspace/workspace.h"

namespace workspace {

namespace {

bool hasEventOfTag(const db::TaggingData& tagging, const Uuid& tag) {
    bool found = false;
    tagging.entities.forEach([&](tagging_data::EntityHandle, const tagging_data::TagEntity& entity) {
        if (entity.tag == tag) found = true;
    });
    return found;
}

}  // namespace

void markOpenTaggingsUsingTag(Workspace& workspace, const Uuid& tag) {
    for (OpenTagging& open : workspace.openTaggings()) {
        if (open.tagging && hasEventOfTag(*open.tagging, tag)) open.tagging->markChanged();
    }
}

void removeTagFromTaggings(Workspace& workspace, const Uuid& tag) {
    for (OpenTagging& open : workspace.openTaggings()) {
        if (open.tagging) open.tagging->removeEntitiesOfTag(tag);
    }
}

void removeLabelFromTaggings(Workspace& workspace, const Uuid& label) {
    for (OpenTagging& open : workspace.openTaggings()) {
        if (open.tagging) open.tagging->removeLabelEverywhere(label);
    }
}

}  // namespace workspace
