#include "workspace/export3/entity_documents.h"

#include <fmt/format.h>

#include "util/date.h"
#include "util/json/json.h"
#include "util/str/string_util.h"
#include "workspace/color_text.h"
#include "workspace/export3/player_name_index.h"
#include "workspace/importer_checks.h"
#include "workspace/transaction.h"

namespace {

// Integer fields take the number truncated toward zero.
Optional<i64> readRecordId(const ojson::Object& record) {
    if (const ojson::Number* number = record.tryGetNumber("id")) return number->toInt64();
    return std::nullopt;
}

void readRecordUuid(const ojson::Object& record, Uuid& uuid) {
    if (const ojson::String* text = record.tryGetString("uuid")) Uuid::parse(text->payload(), uuid);
}

void readRecordColor(const ojson::Object& record, workspace::ColorRgb& color) {
    if (const ojson::String* text = record.tryGetString("color")) workspace::scanColorText(text->payload(), color);
}

void readRecordDate(const ojson::Object& record, std::string_view key, Date& date) {
    if (const ojson::String* text = record.tryGetString(key)) Date::parse(text->payload(), date);
}

// "name", joined with a non-empty "surname" as "{} {}" and trimmed; without a surname the name
// stays as written.
std::string readPlayerName(const ojson::Object& record) {
    std::string name;
    record.readString("name", name);
    std::string surname;
    if (record.readString("surname", surname) && !surname.empty())
        name = str::trim(fmt::format("{} {}", name, surname));
    return name;
}

void storeLegacyPlayerMetadata(const ojson::Object& record, db::PlayerData& player) {
    // Only the values the record holds: a missing member has nothing to store.
    if (const ojson::Number* weight = record.tryGetNumber("weight"))
        player.setMetadata(PlayerMetadataType::weight, fmt::format("{:f}", weight->toDouble()));
    if (const ojson::Number* height = record.tryGetNumber("height"))
        player.setMetadata(PlayerMetadataType::height, fmt::format("{:f}", height->toDouble()));
    if (const ojson::Number* number = record.tryGetNumber("number"))
        player.setMetadata(PlayerMetadataType::number, fmt::format("{}", number->toInt64()));
    Date birthday{1970, 1, 1};
    readRecordDate(record, "bday", birthday);
    player.setMetadata(PlayerMetadataType::birthDate, birthday.toString());
}

}  // namespace

LegacyImportResult importLegacyTeam(Workspace& workspace, const ojson::Object& record) {
    const i64 documentId = readRecordId(record).value_or(0);
    db::TeamData team;
    record.readString("name", team.name);
    readRecordDate(record, "date", team.creation_date);
    if (std::vector<TeamID> found = workspace::teamIdsByName(workspace, team.name); !found.empty())
        return {documentId, found.front().value};
    workspace::teamSave(workspace, team);
    return {documentId, team.id->value};
}

LegacyImportResult importLegacyTagGroup(Workspace& workspace, const ojson::Object& record) {
    const i64 documentId = readRecordId(record).value_or(0);
    db::TagGroupData group;
    record.readString("name", group.name);
    record.readString("desc", group.description);
    readRecordColor(record, group.color);
    group.variant = TagGroupVariant::normal;
    workspace::tagGroupSave(workspace, group);
    return {documentId, group.id->value};
}

LegacyImportResult importLegacyComment(Workspace& workspace, const ojson::Object& record) {
    const i64 documentId = readRecordId(record).value_or(0);
    db::CommentData comment;
    if (const ojson::String* text = record.tryGetString("uuid")) {
        Uuid read;
        if (Uuid::parseLegacy(text->payload(), read)) comment.uuid = read;
    }
    record.readString("name", comment.text);
    if (std::vector<CommentID> found = workspace::commentIdsByText(workspace, comment.text); !found.empty())
        return {documentId, found.front().value};
    workspace::commentSave(workspace, comment);
    return {documentId, comment.id->value};
}

LegacyImportResult importLegacyTag(Workspace& workspace, const ojson::Object& record) {
    db::TagData tag;
    tag.readDocumentJSON(record, true);
    const i64 documentId = tag.id ? tag.id->value : 0;
    tag.id.reset();
    if (std::vector<TagID> found = workspace::tagFindByName(workspace, tag.name); !found.empty())
        return {documentId, found.front().value};
    workspace::tagSave(workspace, tag);
    return {documentId, tag.id->value};
}

namespace {

// With an index the name match asks it (and tells it of the insert) instead of the table.
LegacyImportResult importLegacyPlayerIndexed(Workspace& workspace, const ojson::Object& record,
                                             PlayerNameIndex* names) {
    const i64 documentId = readRecordId(record).value_or(0);
    db::PlayerData player;
    player.name = readPlayerName(record);
    if (names) {
        if (Optional<PlayerID> found = names->find(player.name)) return {documentId, found->value};
    } else if (auto found = workspace::playerFindByName(workspace, player.name); !found.empty()) {
        return {documentId, found.front().first.value};
    }
    // The save writes a new player's metadata with its row, so one save stores both.
    storeLegacyPlayerMetadata(record, player);
    workspace::playerSave(workspace, player);
    if (names) names->add(player.name, *player.id);
    return {documentId, player.id->value};
}

}  // namespace

LegacyImportResult importLegacyPlayer(Workspace& workspace, const ojson::Object& record) {
    return importLegacyPlayerIndexed(workspace, record, nullptr);
}

db::PlayerData readPlayerRecord(Workspace& workspace, const ojson::Object& record) {
    db::PlayerData player;
    player.name = readPlayerName(record);
    if (Optional<i64> id = readRecordId(record)) player.id = PlayerID{*id};
    readRecordUuid(record, player.uuid);
    if (const ojson::Number* teamId = record.tryGetNumber("team_id")) {
        if (auto teamUuid = workspace::teamUuidFromId(workspace, TeamID{teamId->toInt64()}))
            player.team_uuid = *teamUuid;
    }
    return player;
}

db::TeamData readTeamRecord(const ojson::Object& record) {
    db::TeamData team;
    if (Optional<i64> id = readRecordId(record)) team.id = TeamID{*id};
    readRecordUuid(record, team.uuid);
    record.readString("name", team.name);
    readRecordDate(record, "creation_date", team.creation_date);
    return team;
}

db::CommentData readCommentRecord(const ojson::Object& record) {
    db::CommentData comment;
    if (Optional<i64> id = readRecordId(record)) comment.id = CommentID{*id};
    readRecordUuid(record, comment.uuid);
    record.readString("name", comment.text);
    return comment;
}

db::TagData readTagRecord(const ojson::Object& record) {
    db::TagData tag;
    tag.readDocumentJSON(record, true);
    return tag;
}

db::TagGroupData readTagGroupRecord(const ojson::Object& record, TagGroupVariant variant) {
    db::TagGroupData group;
    if (Optional<i64> id = readRecordId(record)) group.id = TagGroupID{*id};
    readRecordUuid(record, group.uuid);
    record.readString("name", group.name);
    readRecordColor(record, group.color);
    record.readString("description", group.description);
    group.variant = variant;
    return group;
}

db::LabelData readLabelRecord(const ojson::Object& record) {
    db::LabelData label;
    if (Optional<i64> id = readRecordId(record)) label.id = LabelID{*id};
    readRecordUuid(record, label.uuid);
    readRecordColor(record, label.color);
    record.readString("name", label.name);
    return label;
}

AvatarEntry readAvatarEntry(const ojson::Object& record) {
    AvatarEntry entry;
    entry.id = record.getNumber("id").toInt64();
    entry.data = record.getBinary("data").payload();
    return entry;
}

namespace workspace {

std::vector<LegacyImportResult> importLegacyEntities(Workspace& workspace, const ojson::Object& root) {
    using Importer = LegacyImportResult (*)(Workspace&, const ojson::Object&);
    static constexpr std::pair<std::string_view, Importer> kImporters[] = {
        {"tag", importLegacyTag},          {"players", importLegacyPlayer},
        {"teams", importLegacyTeam},       {"tag_groups", importLegacyTagGroup},
        {"comments", importLegacyComment},
    };
    const std::string& type = root.getString("type").payload();
    Importer importer = nullptr;
    for (const auto& [name, candidate] : kImporters)
        if (name == type) importer = candidate;
    if (!importer) importer::checkFileType(type, "tag, players, teams, tag_groups or comments");

    std::vector<LegacyImportResult> results;
    AtomicScope scope(workspace);
    Optional<PlayerNameIndex> names;
    if (importer == importLegacyPlayer) names.emplace(workspace);
    for (const ojson::ValuePtr& element : root.getArray(type).payload()) {
        if (!element) continue;
        const ojson::Object& record = element->castObject();
        results.push_back(names ? importLegacyPlayerIndexed(workspace, record, &*names) : importer(workspace, record));
    }
    scope.release();
    return results;
}

}  // namespace workspace
