#pragma once
// One row record of any kind that can travel between workspaces, held as a value: the export
// closure and the export file's records, the import, the export and import dialogs and the
// generic entity editor handle single entities so. A kit is held as its tag group record, and
// the union names it a tag group; only the record's own dependencies tell the kit apart.
//
//   exporter3::EntityData entity(db::TeamData{...});
//   entity.kind();            // EntityKind::Team
//   entity.dependencies();    // the team, then its shortcut
//
// A union left empty by an assignment that failed is a programming error: every operation on it
// raises std::bad_variant_access.

#include <cstddef>
#include <string_view>
#include <variant>

#include "util/optional.h"
#include "util/uuid.h"
#include "workspace/coding_boards.h"
#include "workspace/export3/dependency_list.h"
#include "workspace/export3/entity_uuid.h"
#include "workspace/labels.h"
#include "workspace/matches.h"
#include "workspace/players.h"
#include "workspace/shortcuts.h"
#include "workspace/tag_groups.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/tags.h"
#include "workspace/teams.h"

namespace exporter3 {

class EntityData {
public:
    // The alternatives in their fixed order; index() numbers them 0 to 8.
    using Records = std::variant<db::CodingBoardData, db::LabelData, db::MatchData, db::PlayerData, db::TagData,
                                 db::TagGroupData, db::TeamData, db::ShortcutData, db::TaggingData>;

    template <class Record>
        requires std::is_constructible_v<Records, Record&&>
    EntityData(Record&& record) : records_(std::forward<Record>(record)) {}

    // The alternative number, 0 to 8.
    std::size_t index() const;
    EntityKind kind() const;
    // "coding_board", "label", "match", "player", "tag", "tag_group", "team", "shortcut",
    // "tagging" for the alternatives 0 to 8; the empty text for any other number.
    static std::string_view kindName(std::size_t index);

    // The record's uuid with the union's kind (a kit as a tag group); none for a match and for a
    // record without a uuid.
    Optional<EntityUuid> entityUuid() const;
    Optional<Uuid> uuid() const;
    // A new list filled by the record; empty for a match.
    DependencyList dependencies() const;

    Records& records() { return records_; }
    const Records& records() const { return records_; }

private:
    // The held record as a travelling record; null for a match. Raises for an empty union.
    const db::EntityData* record() const;

    Records records_;
};

}  // namespace exporter3
