#include "workspace/export3/import.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "util/log.h"
#include "workspace/avatars.h"
#include "workspace/export3/entity_source.h"
#include "workspace/export3/export_reader.h"
#include "workspace/taggings.h"
#include "workspace/transaction.h"

namespace exporter3 {

namespace {

enum class ImportStatus : u8 { saved, skipped };
using ImportOutcome = Expected<ImportStatus>;

// The common rule of the row kinds: keep, replace under the stored id, or insert.
template <class Record, class Lookup, class Save>
ImportOutcome importRow(const Record& read, bool overwrite, const char* displayName, Lookup lookup, Save save) {
    Record copy = read;
    Optional<decltype(copy.id)> storedId;
    if (Record stored; lookup(stored)) storedId.emplace(stored.id);
    if (storedId) {
        if (!overwrite) return ImportStatus::skipped;
        copy.id = *storedId;
    }
    if (!save(copy)) return makeError(saveFailure(displayName, read.uuid));
    return ImportStatus::saved;
}

struct ImportVisitor {
    Workspace& ws;
    ImportRequest& request;

    ImportOutcome operator()(const db::CodingBoardData& r) const {
        return importRow(
            r, request.overwrite, "coding board",
            [&](db::CodingBoardData& out) { return workspace::codingBoardGetByUuid(ws, r.uuid, out); },
            [&](db::CodingBoardData& out) { return workspace::codingBoardSave(ws, out); });
    }
    ImportOutcome operator()(const db::LabelData& r) const {
        return importRow(
            r, request.overwrite, "label", [&](db::LabelData& out) { return workspace::labelGetByUuid(ws, r.uuid, out); },
            [&](db::LabelData& out) { return workspace::labelSave(ws, out); });
    }
    ImportOutcome operator()(const db::PlayerData& r) const {
        return importRow(
            r, request.overwrite, "player",
            [&](db::PlayerData& out) {
                auto found = workspace::playerGetByUuid(ws, r.uuid);
                if (!found) return false;
                out = std::move(*found);
                return true;
            },
            [&](db::PlayerData& out) { return workspace::playerSave(ws, out); });
    }
    ImportOutcome operator()(const db::TagData& r) const {
        return importRow(
            r, request.overwrite, "tag", [&](db::TagData& out) { return workspace::tagGetByUuid(ws, r.uuid, out); },
            [&](db::TagData& out) { return workspace::tagSave(ws, out); });
    }
    ImportOutcome operator()(const db::TagGroupData& r) const {
        return importRow(
            r, request.overwrite, "tag group",
            [&](db::TagGroupData& out) { return workspace::tagGroupGetByUuid(ws, r.uuid, out); },
            [&](db::TagGroupData& out) { return workspace::tagGroupSave(ws, out); });
    }
    ImportOutcome operator()(const db::TeamData& r) const {
        return importRow(
            r, request.overwrite, "team",
            [&](db::TeamData& out) {
                auto found = workspace::teamGetByUuid(ws, r.uuid);
                if (!found) return false;
                out = std::move(*found);
                return true;
            },
            [&](db::TeamData& out) { return workspace::teamSave(ws, out); });
    }
    ImportOutcome operator()(const db::ShortcutData& r) const {
        return importRow(
            r, request.overwrite, "shortcut",
            [&](db::ShortcutData& out) { return workspace::shortcutGetByUuid(ws, r.uuid, out); },
            [&](db::ShortcutData& out) { return workspace::shortcutSave(ws, out); });
    }
    ImportOutcome operator()(const db::TaggingData& r) const {
        db::TaggingData copy = r;
        if (request.taggingHandler) {
            request.taggingHandler(copy);
            return ImportStatus::saved;
        }
        auto stored = workspace::taggingReadByUuid(ws, r.uuid);
        if (stored.has_value()) {
            if (!request.overwrite) return ImportStatus::skipped;
            // The row, its media and its match belong to this workspace: only the content changes.
            copy.id = stored->id;
            copy.mediaUuid = stored->mediaUuid;
            copy.matchId = stored->matchId;
        }
        workspace::taggingSave(ws, copy);
        return ImportStatus::saved;
    }
    ImportOutcome operator()(const db::MatchData&) const { return ImportStatus::saved; }
};

}  // namespace

std::string saveFailure(std::string_view displayName, const Uuid& uuid) {
    return fmt::format("Failed to save \"{}\" with UUID {}", displayName, uuid.toString());
}

Expected<bool> importDocument(ImportRequest& request) {
    if (!request.selection || !request.workspace) return makeError("Invalid file or JSON");
    Workspace& ws = *request.workspace;
    EntitySource source({}, request.selection, nullptr);
    DependencyList list;
    for (const EntityUuid& uuid : request.chosen) collectWithDependencies(source, list, uuid);

    bool skippedAny = false;
    std::vector<EntityUuid> saved;
    // One savepoint for the whole import: a failure part way leaves the workspace as it was.
    workspace::AtomicScope scope(ws);
    try {
        for (const EntityUuid& uuid : list.entries()) {
            const EntityData* found = source.find(uuid);
            if (!found) continue;
            ImportOutcome outcome = std::visit(ImportVisitor{ws, request}, found->records());
            if (!outcome) return std::unexpected(outcome.error());
            if (*outcome == ImportStatus::skipped)
                skippedAny = true;
            else
                saved.push_back(uuid);
        }
        // Pictures only for the entities written here: a kept or unchosen entity keeps its own.
        for (const Avatar& avatar : request.selection->avatars) {
            const EntityData* record = request.selection->findRecord(avatar.uuid);
            Optional<EntityUuid> owner = record ? record->entityUuid() : Optional<EntityUuid>{};
            if (!owner || std::find(saved.begin(), saved.end(), *owner) == saved.end()) continue;
            workspace::avatarSetData(ws, *owner, avatar.bytes.data(), avatar.bytes.size());
        }
    } catch (const std::exception& error) {
        log::write(log::Error, "import: {}", error.what());
        return makeError(error.what());
    }
    scope.release();
    return skippedAny;
}

}  // namespace exporter3
