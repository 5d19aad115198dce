#pragma once
// The tag_groups table and its members in tag_groups_entries: named, coloured, ordered
// collections of tags, players, teams and labels. The same table holds ordinary groups and kits,
// told apart by the variant column. Accessors take the Workspace& first, run on its thread and
// raise SQL errors.

#include <string>
#include <string_view>
#include <vector>

#include "util/expected.h"
#include "util/optional.h"
#include "util/uuid.h"
#include "workspace/color_text.h"
#include "workspace/entity_cleanup.h"
#include "workspace/entity_data.h"
#include "workspace/entity_ids.h"
#include "workspace/export3/entity_uuid.h"
#include "workspace/lookup_error.h"

class Workspace;

enum class TagGroupVariant : u32 { normal = 0, kit = 1 };

// "normal" or "kit"; the empty text for any other value.
std::string_view tagGroupVariantName(TagGroupVariant variant);
// Exactly "normal" or "kit" (case-sensitive); empty for any other text.
Optional<TagGroupVariant> tagGroupVariantFromName(std::string_view name);

namespace db {

// One member: its kind and the uuid of its row in its own table.
struct TagGroupEntry {
    TagGroupEntryType type = TagGroupEntryType::tag;
    Uuid uuid;

    // The uuid when the entry has that type.
    Optional<Uuid> tagUuid() const;
    Optional<Uuid> playerUuid() const;
    Optional<Uuid> teamUuid() const;
    Optional<Uuid> labelUuid() const;
    exporter3::EntityUuid toEntityUuid() const;

    friend bool operator==(const TagGroupEntry&, const TagGroupEntry&) = default;
};

struct TagGroupData : EntityData {
    Optional<TagGroupID> id;
    TagGroupVariant variant = TagGroupVariant::normal;
    // In member order; a member may appear twice.
    std::vector<TagGroupEntry> entries;
    std::string name;
    std::string description;
    workspace::ColorRgb color{1.0f, 1.0f, 1.0f};
    Uuid shortcut_uuid;

    // Erases the first entry of any type with the uuid.
    void removeEntry(const Uuid& uuid);

    // Adds itself (kit or tag group by variant); only when added, its shortcut and its members
    // (a member with a nil uuid is logged and left out).
    exporter3::AddResult collectDependencies(exporter3::DependencyList& list) const override;
    // "uuid", "variant", "name", "description", "color", "shortcut_uuid" when set, "entries".
    JsonResult toJSON(ojson::Object& object) const override;
    // Stops at the first failure; an unknown variant or a missing "entries" array fails with an
    // empty text. Entries of unknown type or with no uuid are skipped.
    JsonResult fromJSON(const ojson::Object& object) override;
};

}  // namespace db

namespace workspace {

// The groups of the variant, ascending. Schemas up to 29 had no variants: every group is listed.
std::vector<TagGroupID> tagGroupListIds(Workspace& workspace, TagGroupVariant variant);
std::vector<TagGroupID> tagGroupFindByName(Workspace& workspace, std::string_view name, TagGroupVariant variant);
Expected<TagGroupID, db::LookupError> tagGroupIdFromUuid(Workspace& workspace, const Uuid& uuid);
Expected<Uuid, db::LookupError> tagGroupUuidFromId(Workspace& workspace, TagGroupID id);

// Fill the caller's record from the row and its members; false (record untouched) without a row.
bool tagGroupGet(Workspace& workspace, TagGroupID id, db::TagGroupData& group);
bool tagGroupGetByUuid(Workspace& workspace, const Uuid& uuid, db::TagGroupData& group);
// The members in order; rows of unknown type or without a 16-byte uuid are left out.
std::vector<db::TagGroupEntry> tagGroupReadEntries(Workspace& workspace, TagGroupID id);

// Writes the row and replaces its members in one step, then emits created or changed.
bool tagGroupSave(Workspace& workspace, db::TagGroupData& group);
// "Not found" (nothing emitted) without a row; otherwise emits removed and deletes the shortcut,
// the row and the members in one step.
AsyncResult<> tagGroupRemove(Workspace& workspace, TagGroupID id);

// The member's row id in its own table; empty when it is gone.
Optional<EntityId> tagGroupEntryResolveId(Workspace& workspace, const db::TagGroupEntry& entry);

}  // namespace workspace
