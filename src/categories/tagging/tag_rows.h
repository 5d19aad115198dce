#pragma once
// The two views of the tagging that the editor asks for many times per frame and that change only
// with the document: the live events of each tag sorted by start, and the tag rows of the timeline
// (which tag id sits in which row). Both are built lazily and dropped together as soon as the
// document's change counter or generation counter moved. Reading the rows completes the
// document's tag order: every tag with events is in it once.
//
//   TagRowsCache rows(document, [&](const Uuid& tag) { return tagIdOf(tag); });
//   Optional<u32> row = rows.rowOfTag(shot);      // the row of tag id `shot`, if it has one

#include <vector>

#include "util/optional.h"
#include "util/types.h"
#include "workspace/entity_ids.h"
#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {

class TagRowsCache {
public:
    // The tag id of a tag uuid; none for a tag the workspace no longer has.
    using TagIdOf = Func<Optional<TagID>(const Uuid&)>;

    TagRowsCache(db::TaggingData& document, TagIdOf tagIdOf);

    // Every tag's live events, each list ascending by start, equal starts in slot order.
    tagging_data::EntitiesByTag& eventsByTag();
    // The tag ids of the rows, in row order.
    const std::vector<TagID>& tagRows();
    // The first row holding the tag.
    Optional<u32> rowOfTag(TagID tag);
    Optional<TagID> tagOfRow(u32 row);
    // Null when the tag has no live event. Valid until the document changes.
    const std::vector<tagging_data::EntityRef>* eventsOfTag(const Uuid& tag);

private:
    void checkStamp();

    db::TaggingData& document_;
    TagIdOf tagIdOf_;
    std::optional<tagging_data::EntitiesByTag> eventsByTag_;
    std::optional<std::vector<TagID>> rows_;
    u64 stampChanges_ = 0;
    u64 stampGenerations_ = 0;
};

}  // namespace categories::tagging
