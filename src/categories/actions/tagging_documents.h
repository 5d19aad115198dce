#pragma once
// The tagging documents the actions search walks, kept between searches: typing in the comment
// box searches at most once a frame, and reading and parsing every document from the database
// each time would make a large workspace stutter. A document is dropped when the workspace
// announces that its tagging changed or went, and read again at the next search that needs it.

#include <map>
#include <optional>
#include <vector>

#include "util/co/watcher.h"
#include "util/types.h"
#include "workspace/entity_ids.h"

class Workspace;

namespace db {
class TaggingData;
}

class TaggingDocuments {
public:
    explicit TaggingDocuments(Workspace& workspace);
    TaggingDocuments(const TaggingDocuments&) = delete;
    TaggingDocuments& operator=(const TaggingDocuments&) = delete;

    // Every tagging that belongs to a media, in ascending tagging id order. A document that
    // cannot be read is left out (logged "ignoring broken tagging: {}" once until it changes).
    std::vector<Shared<db::TaggingData>> allWithMedia();
    // The media's tagging; null when it has none. Raises "Critical error: Tagging data is
    // corrupted" when its document cannot be read.
    Shared<db::TaggingData> ofMedia(MediaID media);

    // How many documents were asked of the workspace since the cache was made.
    u64 documentReads() const { return documentReads_; }

private:
    void forget(TaggingID id);

    Workspace& workspace_;
    std::optional<std::vector<TaggingID>> idsWithMedia_;
    // Null for a document that could not be read.
    std::map<TaggingID, Shared<db::TaggingData>> byId_;
    // Null for a media without a tagging.
    std::map<MediaID, Shared<db::TaggingData>> byMedia_;
    u64 documentReads_ = 0;
    // Declared last, destroyed first: the change subscriptions end before the maps go.
    WatcherMaster watchers_;
};
