#include "categories/actions/tagging_documents.h"

#include "util/log.h"
#include "workspace/media/media.h"
#include "workspace/taggings.h"
#include "workspace/workspace.h"

TaggingDocuments::TaggingDocuments(Workspace& workspace) : workspace_(workspace) {
    workspace.taggingsChanged.subscribe(watchers_, [this](const TaggingID& id, const EntityChange&) { forget(id); });
    // A new media row can give a stored tagging its media.
    workspace.mediaAdded.subscribe(watchers_, [this](const Shared<media::Media>&) {
        idsWithMedia_.reset();
        byMedia_.clear();
    });
}

void TaggingDocuments::forget(TaggingID id) {
    byId_.erase(id);
    idsWithMedia_.reset();
    byMedia_.clear();
}

std::vector<Shared<db::TaggingData>> TaggingDocuments::allWithMedia() {
    if (!idsWithMedia_) idsWithMedia_ = workspace::taggingListIds(workspace_, true);
    std::vector<Shared<db::TaggingData>> documents;
    documents.reserve(idsWithMedia_->size());
    for (TaggingID id : *idsWithMedia_) {
        auto found = byId_.find(id);
        if (found == byId_.end()) {
            Shared<db::TaggingData> document;
            ++documentReads_;
            try {
                document = workspace::taggingLoad(workspace_, id);
            } catch (const std::exception& e) {
                log::write(log::Error, "ignoring broken tagging: {}", e.what());
            }
            found = byId_.emplace(id, std::move(document)).first;
        }
        if (found->second) documents.push_back(found->second);
    }
    return documents;
}

Shared<db::TaggingData> TaggingDocuments::ofMedia(MediaID media) {
    if (auto found = byMedia_.find(media); found != byMedia_.end()) return found->second;
    ++documentReads_;
    Shared<db::TaggingData> document = workspace::taggingGetByMedia(workspace_, media);
    byMedia_.emplace(media, document);
    return document;
}
