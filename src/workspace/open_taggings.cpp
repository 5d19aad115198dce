// The workspace's open tagging documents: every load of a stored tagging goes through the list
// first, so that all users of a tagging share one document and its JSON is parsed once.

#include <stdexcept>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/log.h"
#include "workspace/media_description.h"
#include "workspace/media_rows.h"
#include "workspace/taggings.h"
#include "workspace/workspace.h"

namespace workspace {

namespace {

template <class Match>
Shared<db::TaggingData> findOpenTagging(Workspace& workspace, Match match) {
    for (const OpenTagging& entry : workspace.openTaggings())
        if (match(*entry.tagging)) return entry.tagging;
    return nullptr;
}

Shared<db::TaggingData> findOpenTaggingOfMedia(Workspace& workspace, const MediaUuid& media) {
    return findOpenTagging(workspace, [&](const db::TaggingData& t) { return t.mediaUuid == media.uuid; });
}

// Opens the first row of a prepared SELECT * on taggings; null without a row.
Shared<db::TaggingData> openFirstRow(Workspace& workspace, SQLite::Statement& statement) {
    if (!statement.executeStep()) return nullptr;
    TaggingRead read = taggingReadRow(workspace, statement);
    if (!read) throw std::runtime_error("Critical error: Tagging data is corrupted");
    auto tagging = std::make_shared<db::TaggingData>(std::move(*read));
    workspace.openTaggings().push_back(OpenTagging{tagging, 0});
    return tagging;
}

}  // namespace

Shared<db::TaggingData> taggingLoad(Workspace& workspace, TaggingID id) {
    workspace.assertThread();
    if (auto open = findOpenTagging(workspace, [&](const db::TaggingData& t) { return t.id == id; })) return open;
    SQLite::Statement statement(workspace.database(), "SELECT * FROM taggings WHERE id=?");
    statement.bind(1, static_cast<int64_t>(id.value));
    return openFirstRow(workspace, statement);
}

Shared<db::TaggingData> taggingGetByMedia(Workspace& workspace, MediaID media) {
    workspace.assertThread();
    if (auto uuid = mediaUuidFromId(workspace, media))
        if (auto open = findOpenTaggingOfMedia(workspace, *uuid)) return open;
    SQLite::Statement statement(workspace.database(), "SELECT * FROM taggings WHERE media_id=?");
    statement.bind(1, static_cast<int64_t>(media.value));
    return openFirstRow(workspace, statement);
}

Shared<db::TaggingData> taggingLoadOrCreateForMedia(Workspace& workspace, MediaID media) {
    if (auto existing = taggingGetByMedia(workspace, media)) return existing;
    auto uuid = mediaUuidFromId(workspace, media);
    if (!uuid) throw std::runtime_error("Error not handled");
    auto tagging = std::make_shared<db::TaggingData>();
    tagging->mediaUuid = uuid->uuid;
    // Unsaved from the start: the housekeeping or the closing workspace stores it even when
    // nobody edits it.
    tagging->markChanged();
    workspace.openTaggings().push_back(OpenTagging{tagging, 0});
    return tagging;
}

std::vector<Shared<db::TaggingData>> taggingLoadAll(Workspace& workspace, bool onlyWithMedia) {
    workspace.assertThread();
    std::vector<Shared<db::TaggingData>> taggings;
    for (TaggingID id : taggingListIds(workspace, onlyWithMedia)) {
        try {
            if (Shared<db::TaggingData> tagging = taggingLoad(workspace, id)) taggings.push_back(std::move(tagging));
        } catch (const std::exception& e) {
            log::write(log::Error, "ignoring broken tagging: {}", e.what());
        }
    }
    return taggings;
}

std::vector<Shared<db::TaggingData>> taggingOpenDocuments(Workspace& workspace) {
    workspace.assertThread();
    std::vector<Shared<db::TaggingData>> documents;
    documents.reserve(workspace.openTaggings().size());
    for (const OpenTagging& entry : workspace.openTaggings()) documents.push_back(entry.tagging);
    return documents;
}

Optional<TaggingID> taggingIdForMedia(Workspace& workspace, MediaID media) {
    workspace.assertThread();
    if (auto uuid = mediaUuidFromId(workspace, media))
        if (auto open = findOpenTaggingOfMedia(workspace, *uuid)) return open->id;
    SQLite::Statement statement(workspace.database(), "SELECT id FROM taggings WHERE media_id=?");
    statement.bind(1, static_cast<int64_t>(media.value));
    if (!statement.executeStep()) return {};
    return TaggingID{statement.getColumn("id").getInt64()};
}

bool taggingCountForMedia(Workspace& workspace, MediaID media) {
    auto uuid = mediaUuidFromId(workspace, media);
    if (!uuid) return false;
    if (findOpenTaggingOfMedia(workspace, *uuid)) return true;
    SQLite::Statement statement(workspace.database(), "SELECT COUNT(*) FROM taggings WHERE media_id=?");
    statement.bind(1, static_cast<int64_t>(media.value));
    return statement.executeStep() && statement.getColumn(0).getInt64() > 0;
}

std::unordered_set<i64> taggingMarksForMedia(Workspace& workspace, const std::vector<MediaDescription>& rows) {
    workspace.assertThread();
    std::unordered_set<i64> stored;
    {
        SQLite::Statement statement(workspace.database(), "SELECT DISTINCT media_id FROM taggings");
        while (statement.executeStep())
            if (SQLite::Column id = statement.getColumn(0); id.isInteger()) stored.insert(id.getInt64());
    }
    std::unordered_set<Uuid> open;
    for (const OpenTagging& entry : workspace.openTaggings()) open.insert(entry.tagging->mediaUuid);
    const bool openWithoutMedia = open.contains(Uuid{});

    std::unordered_set<i64> marks;
    for (const MediaDescription& row : rows) {
        if (row.uuid.isValid()) {
            // The row's uuid is the one taggingCountForMedia would read.
            if (open.contains(row.uuid.uuid) || stored.contains(row.id.value)) marks.insert(row.id.value);
        } else if (stored.contains(row.id.value) || openWithoutMedia) {
            // No uuid read: none stored, or a stored nil one, which only the row itself tells apart.
            if (taggingCountForMedia(workspace, row.id)) marks.insert(row.id.value);
        }
    }
    return marks;
}

namespace {

template <class Match>
void dropFirstOpenTagging(Workspace& workspace, Match match) {
    std::vector<OpenTagging>& open = workspace.openTaggings();
    for (auto it = open.begin(); it != open.end(); ++it) {
        if (match(*it->tagging)) {
            open.erase(it);
            return;
        }
    }
}

}  // namespace

void taggingRemove(Workspace& workspace, TaggingID id) {
    workspace.assertThread();
    log::write(log::Info, "Removing tagging with ID {}", id);
    workspace.notifyEntityChange(workspace.taggingsChanged, id, EntityChange::removed);
    dropFirstOpenTagging(workspace, [&](const db::TaggingData& t) { return t.id == id; });
    SQLite::Statement statement(workspace.database(), "DELETE FROM taggings WHERE id=?");
    statement.bind(1, static_cast<int64_t>(id.value));
    statement.exec();
}

void taggingRemoveByMedia(Workspace& workspace, MediaID media) {
    workspace.assertThread();
    log::write(log::Info, "Removing tagging with media ID {}", media);
    // Every row of the media goes, so every one is announced. Every open document of the media
    // is dropped too: one left in the list would be written back by the housekeeping or the
    // closing workspace and bring the removed tagging back.
    std::vector<TaggingID> removed;
    {
        SQLite::Statement rows(workspace.database(), "SELECT id FROM taggings WHERE media_id=?");
        rows.bind(1, static_cast<int64_t>(media.value));
        while (rows.executeStep()) removed.emplace_back(rows.getColumn(0).getInt64());
    }
    for (TaggingID id : removed) workspace.notifyEntityChange(workspace.taggingsChanged, id, EntityChange::removed);
    std::erase_if(workspace.openTaggings(),
                  [&](const OpenTagging& entry) { return entry.tagging->resolveMediaId(workspace) == media; });
    SQLite::Statement statement(workspace.database(), "DELETE FROM taggings WHERE media_id=?");
    statement.bind(1, static_cast<int64_t>(media.value));
    statement.exec();
}

}  // namespace workspace
