#include "workspace/open_tagging_edits.h"

#include "workspace/media_rows.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/taggings.h"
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

// Opens every stored tagging, so that none keeps events of a removed entity, and returns all
// open documents (also those that have no row yet).
std::vector<Shared<db::TaggingData>> openEveryTagging(Workspace& workspace) {
    taggingLoadAll(workspace, false);
    return taggingOpenDocuments(workspace);
}

}  // namespace

void markOpenTaggingsUsingTag(Workspace& workspace, const Uuid& tag) {
    for (const Shared<db::TaggingData>& tagging : taggingOpenDocuments(workspace)) {
        if (tagging && hasEventOfTag(*tagging, tag)) tagging->markChanged();
    }
}

void removeTagFromTaggings(Workspace& workspace, const Uuid& tag) {
    for (const Shared<db::TaggingData>& tagging : openEveryTagging(workspace)) {
        if (tagging) tagging->removeEntitiesOfTag(tag);
    }
}

void removeLabelFromTaggings(Workspace& workspace, const Uuid& label) {
    for (const Shared<db::TaggingData>& tagging : openEveryTagging(workspace)) {
        if (tagging) tagging->removeLabelEverywhere(label);
    }
}

std::vector<std::string> mediaNamesUsingTag(Workspace& workspace, const Uuid& tag) {
    std::vector<std::string> names;
    for (const Shared<db::TaggingData>& tagging : taggingLoadAll(workspace, true)) {
        if (!tagging || tag.isNull() || !hasEventOfTag(*tagging, tag)) continue;
        const Optional<MediaID> media = tagging->resolveMediaId(workspace);
        MediaDescription description;
        if (media && mediaGetDescription(workspace, *media, description)) names.push_back(description.name);
    }
    return names;
}

}  // namespace workspace
