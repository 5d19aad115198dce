#include "workspace/export3/catalog_import.h"

#include <string_view>

#include "util/error.h"
#include "util/json/json.h"
#include "util/log.h"
#include "workspace/export3/player_name_index.h"
#include "workspace/importer_checks.h"
#include "workspace/transaction.h"

namespace {

constexpr i32 kCatalogVersion = 2;

void checkCatalogEnvelope(const ojson::Object& root, std::string_view kind) {
    const std::string& type = root.getString("type").payload();
    if (type != kind) importer::checkFileType(type, kind);
    const i64 version = root.getNumber("version").toInt64();
    if (version != kCatalogVersion)
        throwErrorText("Unsupported version {}; max supported {}", version, kCatalogVersion);
}

template <class Record, class ReadRecord>
ImportSection<Record> readRecords(const ojson::Object& object, std::string_view arrayKey, ReadRecord&& read) {
    ImportSection<Record> section;
    for (const ojson::ValuePtr& element : object.getArray(arrayKey).payload()) {
        const ojson::Object* record = element ? element->asObject() : nullptr;
        if (record) section.records.push_back(read(*record));
    }
    return section;
}

template <class Record>
Optional<i64> recordId(const Record& record) {
    if (record.id) return static_cast<i64>(record.id->value);
    return std::nullopt;
}

// Stores every record of a section read whole, in one transaction.
template <class Record, class FindOrInsert>
exporter3::IdMap storeRecords(Workspace& workspace, ImportSection<Record>& section, FindOrInsert&& findOrInsert) {
    exporter3::IdMap ids;
    log::write(log::Info, "vec_data size {}", section.records.size());
    workspace::AtomicScope scope(workspace);
    for (Record& record : section.records) {
        const i64 oldId = recordId(record).value_or(0);
        const i64 newId = findOrInsert(record, workspace);
        ids[oldId] = newId;
        log::write(log::Info, "first {} second {}", oldId, newId);
        log::write(log::Info, "map_ids size {}", ids.size());
    }
    scope.release();
    return ids;
}

// The uuid, then the second key; else clear the id and insert.
template <class Record, class ById, class ByKey, class Save>
i64 findOrInsert(Record& record, Workspace& workspace, ById&& byUuid, ByKey&& bySecondKey, Save&& save) {
    using Id = typename decltype(record.id)::value_type;
    if (auto found = byUuid(workspace, record.uuid)) {
        record.id = *found;
        return static_cast<i64>(found->value);
    }
    if (Optional<Id> found = bySecondKey(workspace, record)) {
        record.id = *found;
        return static_cast<i64>(found->value);
    }
    record.id.reset();
    save(workspace, record);
    return static_cast<i64>(record.id->value);
}

}  // namespace

std::vector<AvatarEntry> readPlayersAvatars(const ojson::Object& object) {
    std::vector<AvatarEntry> avatars;
    for (const ojson::ValuePtr& element : object.getArray("players_avatars").payload()) {
        const ojson::Object* entry = element ? element->asObject() : nullptr;
        if (entry) avatars.push_back(readAvatarEntry(*entry));
    }
    return avatars;
}

ImportSection<db::TagData> readTagsSection(Workspace&, const ojson::Object& section) {
    return readRecords<db::TagData>(section, "tags", readTagRecord);
}

ImportSection<db::PlayerData> readPlayersSection(Workspace& workspace, const ojson::Object& section) {
    auto read = readRecords<db::PlayerData>(
        section, "players", [&](const ojson::Object& record) { return readPlayerRecord(workspace, record); });
    read.avatars = readPlayersAvatars(section);
    return read;
}

ImportSection<db::LabelData> readLabelsSection(Workspace&, const ojson::Object& section) {
    return readRecords<db::LabelData>(section, "labels", readLabelRecord);
}

ImportSection<db::TeamData> readTeamsSection(Workspace&, const ojson::Object& section) {
    auto read = readRecords<db::TeamData>(section, "teams", readTeamRecord);
    read.avatars = readPlayersAvatars(section);
    return read;
}

ImportSection<db::PlayerData> readPlayersDocument(Workspace& workspace, const ojson::Object& root) {
    checkCatalogEnvelope(root, "players");
    return readPlayersSection(workspace, root);
}

ImportSection<db::TeamData> readTeamsDocument(Workspace& workspace, const ojson::Object& root) {
    checkCatalogEnvelope(root, "teams");
    return readTeamsSection(workspace, root);
}

ImportSection<db::TagData> readTagsDocument(Workspace& workspace, const ojson::Object& root) {
    checkCatalogEnvelope(root, "tags");
    return readTagsSection(workspace, root);
}

ImportSection<db::TagGroupData> readTagGroupsDocument(Workspace&, const ojson::Object& root) {
    checkCatalogEnvelope(root, "tag_groups");
    return readRecords<db::TagGroupData>(root, "tag_groups", [](const ojson::Object& record) {
        return readTagGroupRecord(record, TagGroupVariant::normal);
    });
}

ImportSection<db::TagGroupData> readKitsDocument(Workspace&, const ojson::Object& root) {
    checkCatalogEnvelope(root, "kits");
    return readRecords<db::TagGroupData>(
        root, "kits", [](const ojson::Object& record) { return readTagGroupRecord(record, TagGroupVariant::kit); });
}

ImportSection<db::CommentData> readCommentsDocument(Workspace&, const ojson::Object& root) {
    checkCatalogEnvelope(root, "comments");
    return readRecords<db::CommentData>(root, "comments", readCommentRecord);
}

ImportSection<db::LabelData> readLabelsDocument(Workspace& workspace, const ojson::Object& root) {
    checkCatalogEnvelope(root, "labels");
    return readLabelsSection(workspace, root);
}

namespace {

// findOrInsertPlayer with the name match answered by an index of the whole import.
i64 findOrInsertPlayerIndexed(db::PlayerData& record, Workspace& workspace, PlayerNameIndex& names) {
    return findOrInsert(
        record, workspace, workspace::playerIdFromUuid,
        [&names](Workspace&, const db::PlayerData& player) { return names.find(player.name); },
        [&names](Workspace& ws, db::PlayerData& player) {
            workspace::playerSave(ws, player);
            names.add(player.name, *player.id);
        });
}

exporter3::IdMap storePlayers(Workspace& workspace, ImportSection<db::PlayerData>& section) {
    PlayerNameIndex names(workspace);
    return storeRecords(workspace, section, [&names](db::PlayerData& record, Workspace& ws) {
        return findOrInsertPlayerIndexed(record, ws, names);
    });
}

}  // namespace

i64 findOrInsertPlayer(db::PlayerData& record, Workspace& workspace) {
    return findOrInsert(
        record, workspace, workspace::playerIdFromUuid,
        [](Workspace& ws, const db::PlayerData& player) -> Optional<PlayerID> {
            auto found = workspace::playerFindByName(ws, player.name);
            if (found.empty()) return std::nullopt;
            return found.front().first;
        },
        workspace::playerSave);
}

i64 findOrInsertTeam(db::TeamData& record, Workspace& workspace) {
    return findOrInsert(
        record, workspace, workspace::teamIdFromUuid,
        [](Workspace& ws, const db::TeamData& team) -> Optional<TeamID> {
            auto found = workspace::teamIdsByName(ws, team.name);
            if (found.empty()) return std::nullopt;
            return found.front();
        },
        workspace::teamSave);
}

i64 findOrInsertTag(db::TagData& record, Workspace& workspace) {
    return findOrInsert(
        record, workspace, workspace::tagIdFromUuid,
        [](Workspace& ws, const db::TagData& tag) -> Optional<TagID> {
            auto found = workspace::tagFindByName(ws, tag.name);
            if (found.empty()) return std::nullopt;
            return found.front();
        },
        workspace::tagSave);
}

i64 findOrInsertTagGroup(db::TagGroupData& record, Workspace& workspace, TagGroupVariant variant) {
    record.variant = variant;
    return findOrInsert(
        record, workspace, workspace::tagGroupIdFromUuid,
        [](Workspace& ws, const db::TagGroupData& group) -> Optional<TagGroupID> {
            auto found = workspace::tagGroupFindByName(ws, group.name, group.variant);
            if (found.empty()) return std::nullopt;
            return found.front();
        },
        workspace::tagGroupSave);
}

i64 findOrInsertComment(db::CommentData& record, Workspace& workspace) {
    return findOrInsert(
        record, workspace, workspace::commentIdFromUuid,
        [](Workspace& ws, const db::CommentData& comment) -> Optional<CommentID> {
            auto found = workspace::commentIdsByText(ws, comment.text);
            if (found.empty()) return std::nullopt;
            return found.front();
        },
        workspace::commentSave);
}

i64 findOrInsertLabel(db::LabelData& record, Workspace& workspace) {
    return findOrInsert(
        record, workspace, workspace::labelIdFromUuid,
        [](Workspace& ws, const db::LabelData& label) -> Optional<LabelID> {
            auto found = workspace::labelFindByName(ws, label.name);
            if (found.empty()) return std::nullopt;
            return found.front().first;
        },
        workspace::labelSave);
}

exporter3::IdMap importTagsSection(Workspace& workspace, const ojson::Object& section) {
    auto read = readTagsSection(workspace, section);
    return storeRecords(workspace, read, findOrInsertTag);
}

exporter3::IdMap importPlayersSection(Workspace& workspace, const ojson::Object& section) {
    auto read = readPlayersSection(workspace, section);
    return storePlayers(workspace, read);
}

exporter3::IdMap importLabelsSection(Workspace& workspace, const ojson::Object& section) {
    auto read = readLabelsSection(workspace, section);
    return storeRecords(workspace, read, findOrInsertLabel);
}

exporter3::IdMap importTeamsSection(Workspace& workspace, const ojson::Object& section) {
    auto read = readTeamsSection(workspace, section);
    return storeRecords(workspace, read, findOrInsertTeam);
}

exporter3::IdMap importPlayersDocument(Workspace& workspace, const ojson::Object& root) {
    auto read = readPlayersDocument(workspace, root);
    return storePlayers(workspace, read);
}

exporter3::IdMap importTeamsDocument(Workspace& workspace, const ojson::Object& root) {
    auto read = readTeamsDocument(workspace, root);
    return storeRecords(workspace, read, findOrInsertTeam);
}

exporter3::IdMap importTagsDocument(Workspace& workspace, const ojson::Object& root) {
    auto read = readTagsDocument(workspace, root);
    return storeRecords(workspace, read, findOrInsertTag);
}

exporter3::IdMap importTagGroupsDocument(Workspace& workspace, const ojson::Object& root) {
    auto read = readTagGroupsDocument(workspace, root);
    return storeRecords(workspace, read, [](db::TagGroupData& record, Workspace& ws) {
        return findOrInsertTagGroup(record, ws, TagGroupVariant::normal);
    });
}

exporter3::IdMap importKitsDocument(Workspace& workspace, const ojson::Object& root) {
    auto read = readKitsDocument(workspace, root);
    return storeRecords(workspace, read, [](db::TagGroupData& record, Workspace& ws) {
        return findOrInsertTagGroup(record, ws, TagGroupVariant::kit);
    });
}

exporter3::IdMap importCommentsDocument(Workspace& workspace, const ojson::Object& root) {
    auto read = readCommentsDocument(workspace, root);
    return storeRecords(workspace, read, findOrInsertComment);
}

exporter3::IdMap importLabelsDocument(Workspace& workspace, const ojson::Object& root) {
    auto read = readLabelsDocument(workspace, root);
    return storeRecords(workspace, read, findOrInsertLabel);
}

namespace workspace {

void importPlayers(Workspace& workspace, const ojson::Object& root) { importPlayersDocument(workspace, root); }
void importTeams(Workspace& workspace, const ojson::Object& root) { importTeamsDocument(workspace, root); }
void importTags(Workspace& workspace, const ojson::Object& root) { importTagsDocument(workspace, root); }
void importTagGroups(Workspace& workspace, const ojson::Object& root) { importTagGroupsDocument(workspace, root); }
void importKits(Workspace& workspace, const ojson::Object& root) { importKitsDocument(workspace, root); }
void importComments(Workspace& workspace, const ojson::Object& root) { importCommentsDocument(workspace, root); }
void importLabels(Workspace& workspace, const ojson::Object& root) { importLabelsDocument(workspace, root); }

}  // namespace workspace
