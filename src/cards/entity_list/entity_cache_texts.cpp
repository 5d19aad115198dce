#include "cards/entity_list/entity_cache_texts.h"

#include "workspace/media_description.h"
#include "workspace/media_rows.h"
#include "workspace/tagging_document/tagging_data.h"

namespace entity_cache_texts {

std::string taggingText(Workspace& workspace, const db::TaggingData& tagging) {
    std::string text;
    if (tagging.mediaUuid.isValid()) {
        if (auto media = workspace::mediaIdFromUuid(workspace, MediaUuid(tagging.mediaUuid))) {
            MediaDescription description;
            if (workspace::mediaGetDescription(workspace, *media, description)) text = description.name;
        }
    }
    if (text.empty()) text = tagging.name;
    return text;
}

}  // namespace entity_cache_texts
