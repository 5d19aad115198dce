#pragma once
// A per-owner cache of workspace entities: records, display texts, uuids, colours, icons,
// descriptions and shortcut texts read once per entity and kept until the workspace reports that
// the row changed or was removed. Every component that shows entities creates its own cache on
// the open workspace and destroys it with itself; caches never share state.
//
// Answers that are references (lookup, the stores' get and load) point into node maps that a
// save's change signal may erase: use them at once and copy what must survive a workspace write.

#include <string>
#include <string_view>

#include "util/math/generic_vec.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"
#include "workspace/export3/entity_uuid.h"

class Workspace;
class Texture;

class EntityCache {
public:
    // The lazily filled copy of one table's rows (entity_cache_store.h); one per kind, kits and
    // tag groups share the TagGroupID store.
    template <class Id>
    class Store;

    static EntityCache create(Workspace& workspace);

    EntityCache(EntityCache&& other) noexcept;
    EntityCache& operator=(EntityCache&& other) noexcept;
    EntityCache(const EntityCache&) = delete;
    EntityCache& operator=(const EntityCache&) = delete;
    ~EntityCache();

    // The row id of the entity with that uuid; a kit uuid gives the tag-group id of its row.
    // Successful resolutions are remembered for the cache's life, misses are asked again.
    Optional<EntityId> find(const exporter3::EntityUuid& uuid);
    bool contains(const exporter3::EntityUuid& uuid) { return find(uuid).has_value(); }
    Workspace& workspace() const;

    // The cached row record of the id's kind (db::TagData for a TagID, db::TagGroupData for a kit
    // ...), or null when there is no such row. lookupAs reads it as the caller's known type.
    const void* lookup(const EntityId& id);
    template <class Record>
    const Record* lookupAs(const EntityId& id) {
        return static_cast<const Record*>(lookup(id));
    }

    // The display text: the name; a comment's text; a tagging's media name (else its own name).
    Optional<std::string> name(const EntityId& id);
    Optional<Uuid> plainUuidOf(const EntityId& id);
    // The uuid typed by the id's kind (kit ids give kit uuids); always empty for matches.
    Optional<exporter3::EntityUuid> uuidOf(const EntityId& id);
    // A constant icon path; reads the row only for tags (continuous tags have their own icon).
    std::string_view icon(const EntityId& id);
    Optional<std::string> description(const EntityId& id);
    // Red, green and blue as the record holds them; only tags, tag groups, kits and labels have one.
    Optional<Vec3f> color(const EntityId& id);
    // The key text of the entity's keyboard shortcut; empty without a shortcut or with an empty text.
    Optional<std::string> shortcutText(const EntityId& id);
    // The key text of the shortcut with that uuid, remembered like shortcutText's; for callers
    // that already hold the owner's record (lists), so that no owner row is read again.
    Optional<std::string> shortcutTextOfUuid(const Uuid& shortcut);
    // The entity's shortcut uuid as the workspace has it now (nil without one); read on every call.
    Uuid shortcutUuid(const EntityId& id);
    // The picture of a player or team; read through the workspace's texture cache on every call.
    Optional<Shared<Texture>> avatar(const exporter3::EntityUuid& uuid);
    // A tagging is shown by the name of its media when that can be read and is not empty.
    std::string taggingText(const db::TaggingData& tagging);

    // The stores, for callers that know the kind (a board button reloads its bound entities).
    Store<CodingBoardID>& codingBoards();
    Store<CommentID>& comments();
    Store<LabelID>& labels();
    Store<MatchID>& matches();
    Store<PlayerID>& players();
    Store<TagID>& tags();
    // Reads the tag's row again into the held record and its name (a row header refreshes with
    // it); null when the tags table has no such row.
    const db::TagData* reloadTag(TagID tag);
    Store<TagGroupID>& tagGroups();
    Store<TeamID>& teams();
    Store<ReportID>& reports();
    Store<TaggingID>& taggings();
    Store<ShortcutID>& shortcuts();

    // Called by the shortcuts' change signal: forgets the key text of a rewritten or removed shortcut.
    void dropShortcutText(ShortcutID id, EntityChange change);

private:
    struct P;
    explicit EntityCache(uniqptr<P> p);
    // Null in a moved-from cache, which answers nothing.
    uniqptr<P> p_;
};
