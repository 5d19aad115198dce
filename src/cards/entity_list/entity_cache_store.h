#pragma once
// EntityCache::Store: the rows of one workspace table as the cache has read them, with their
// display texts, filled one row at a time on first demand and dropped per row by the table's
// change signal. The records and texts live in node maps, so a reference stays valid until its
// own row is dropped.

#include <string>
#include <unordered_map>

#include "cards/entity_list/entity_cache.h"
#include "util/co/watcher.h"
#include "util/signal.h"
#include "workspace/coding_boards.h"
#include "workspace/comments.h"
#include "workspace/labels.h"
#include "workspace/matches.h"
#include "workspace/players.h"
#include "workspace/reports.h"
#include "workspace/shortcuts.h"
#include "workspace/tag_groups.h"
#include "workspace/taggings.h"
#include "workspace/tags.h"
#include "workspace/teams.h"

template <class Id>
class EntityCache::Store {
public:
    using Record = typename Id::DataType;

    // Subscribes drop to the table's change signal for as long as the store lives.
    Store(Workspace& workspace, Signal<Id, EntityChange>& changes);
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Reads the row on every call, into the record object already held for the id (earlier
    // references see the new values). Null when the row does not exist; a record held before
    // stays as it was.
    const Record* load(Id id);
    // The held record, else as load.
    const Record* get(Id id);
    // The held display text, else as load (even when the record is held).
    Optional<std::string> name(Id id);
    // The held record's uuid, else as load. Match rows carry none: always empty for them.
    Optional<Uuid> uuid(Id id);

    // A changed or removed row is forgotten; the next question reads it again. A new row changes nothing.
    void drop(Id id, EntityChange change);

    bool holds(Id id) const { return records_.contains(id); }

private:
    std::unordered_map<Id, Record> records_;
    std::unordered_map<Id, std::string> names_;
    Workspace* workspace_;

public:
    // Declared last, destroyed first: the change subscription ends before the maps go.
    WatcherMaster watchers;
};

extern template class EntityCache::Store<CodingBoardID>;
extern template class EntityCache::Store<CommentID>;
extern template class EntityCache::Store<LabelID>;
extern template class EntityCache::Store<MatchID>;
extern template class EntityCache::Store<PlayerID>;
extern template class EntityCache::Store<TagID>;
extern template class EntityCache::Store<TagGroupID>;
extern template class EntityCache::Store<TeamID>;
extern template class EntityCache::Store<ReportID>;
extern template class EntityCache::Store<TaggingID>;
extern template class EntityCache::Store<ShortcutID>;
