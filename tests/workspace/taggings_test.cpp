// The taggings table: saving and reading rows, damaged rows, the shared open documents, the
// housekeeping of idle documents and the camera angles written into alt_streams on save.

#include <gtest/gtest.h>

#include <unordered_set>

#include <fmt/format.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "workspace/media_metadata.h"
#include "workspace/media_rows.h"
#include "workspace/players.h"
#include "workspace/taggings.h"
#include "workspace/tags.h"
#include "workspace_test_support.h"

namespace taggings_test {

using namespace workspace;

class Taggings : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override {
        ws = openWorkspace();
        ws->taggingsChanged.subscribe(
            scope, [this](const TaggingID& id, const EntityChange& change) { changes.emplace_back(id, change); });
    }

    // A file media row with a random uuid and the given name.
    std::pair<MediaID, Uuid> addMedia(const std::string& name = "video") {
        const MediaID id = mediaCreateRow(*ws, media::Type::file);
        const Uuid uuid = Uuid::random();
        SQLite::Statement set(ws->database(), "UPDATE media SET uuid = ?, name = ? WHERE id = ?");
        set.bind(1, uuid.bytes.data(), 16);
        set.bind(2, name);
        set.bind(3, static_cast<int64_t>(id.value));
        set.exec();
        return {id, uuid};
    }

    static tagging_data::TagEntity event(const Uuid& tag, float start) {
        tagging_data::TagEntity entity;
        entity.tag = tag;
        entity.timeStart = start;
        entity.timeEnd = start + 2;
        return entity;
    }

    // A stored tagging of the media with one event; not open.
    TaggingID storedTagging(const Uuid& mediaUuid, const std::string& name) {
        db::TaggingData tagging;
        tagging.name = name;
        tagging.mediaUuid = mediaUuid;
        tagging.addEntity(event(Uuid::random(), 1));
        taggingSave(*ws, tagging);
        return *tagging.id;
    }

    void ticks(int count) {
        for (int i = 0; i < count; ++i) ws->tick();
    }

    Shared<Workspace> ws;
    WatcherMaster scope;
    std::vector<std::pair<TaggingID, EntityChange>> changes;
};

TEST_F(Taggings, SavingInsertsOnceThenReplacesAndReadsBackEqual) {
    auto [media, mediaUuid] = addMedia();
    db::TaggingData tagging;
    tagging.name = "Final";
    tagging.mediaUuid = mediaUuid;
    const Uuid tag = Uuid::random();
    tagging.addEntity(event(tag, 3));
    tagging.addEntity(event(tag, 9));
    tagging.markChanged();

    taggingSave(*ws, tagging);
    ASSERT_TRUE(tagging.id);
    const Uuid uuid = tagging.uuid;
    EXPECT_FALSE(uuid.isNull());
    EXPECT_EQ(tagging.changeCounter, 1u) << "saving leaves the counter to the editors";
    tagging.name = "Final, second half";
    taggingSave(*ws, tagging);
    EXPECT_EQ(tagging.uuid, uuid);
    EXPECT_EQ(changes, (std::vector<std::pair<TaggingID, EntityChange>>{{*tagging.id, EntityChange::created},
                                                                        {*tagging.id, EntityChange::changed}}));
    EXPECT_EQ(query("SELECT count(*) FROM taggings"), "1");
    EXPECT_EQ(query("SELECT media_id FROM taggings"), std::to_string(media.value));
    EXPECT_EQ(query("SELECT typeof(data) FROM taggings"), "text");

    for (auto read : {taggingGet(*ws, *tagging.id), taggingReadByMedia(*ws, media), taggingReadByUuid(*ws, uuid)}) {
        ASSERT_TRUE(read);
        EXPECT_EQ(read->name, "Final, second half");
        EXPECT_EQ(read->id, tagging.id);
        EXPECT_EQ(read->uuid, uuid);
        EXPECT_EQ(read->mediaUuid, mediaUuid);
        EXPECT_EQ(read->entitiesByTime().size(), 2u);
    }
    EXPECT_EQ(taggingIdFromUuid(*ws, uuid), *tagging.id);
    EXPECT_EQ(taggingUuidFromId(*ws, *tagging.id), uuid);
    EXPECT_EQ(taggingReadByUuid(*ws, Uuid{}).error(), db::LookupError::NotFound) << "the nil uuid finds nothing";
    EXPECT_EQ(taggingGet(*ws, TaggingID{tagging.id->value + 1}).error(), db::LookupError::NotFound);
    EXPECT_TRUE(ws->openTaggings().empty()) << "neither saving nor reading rows opens documents";
}

TEST_F(Taggings, AnOlderDocumentNamesItsTagsAndPlayersByTheWorkspacesRowIds) {
    db::TagData tag;
    tag.name = "Shot";
    ASSERT_TRUE(tagSave(*ws, tag));
    db::PlayerData player;
    player.name = "Keeper";
    ASSERT_TRUE(playerSave(*ws, player));
    raw().exec(
        fmt::format(R"(INSERT INTO taggings (id, name, data) VALUES (7, 'old', '{{"version": 2, "rows": [)"
                    R"({{"tag_id": {}, "entities": [{{"time_start": 1, "time_end": 3, "player_ids": [{}]}}]}}]}}'))",
                    tag.id->value, player.id->value));
    auto read = taggingGet(*ws, TaggingID{7});
    ASSERT_TRUE(read);
    const std::vector<tagging_data::EntityRef> events = read->entitiesByTime();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].entity->tag, tag.uuid);
    EXPECT_EQ(events[0].entity->players, std::vector<Uuid>{player.uuid});
}

TEST_F(Taggings, ATaggingOfAMissingMediaIsStoredWithoutMediaAndListedOnlyInFull) {
    auto [media, mediaUuid] = addMedia();
    const TaggingID withMedia = storedTagging(mediaUuid, "with");
    const TaggingID orphan = storedTagging(Uuid::random(), "orphan");
    EXPECT_EQ(query("SELECT quote(media_id) FROM taggings WHERE id = " + std::to_string(orphan.value)), "NULL");
    EXPECT_EQ(taggingListIds(*ws, true), std::vector<TaggingID>{withMedia});
    EXPECT_EQ(taggingListIds(*ws, false), (std::vector<TaggingID>{withMedia, orphan}));
    EXPECT_TRUE(taggingExists(*ws, orphan));
    EXPECT_FALSE(taggingExists(*ws, TaggingID{orphan.value + 1}));

    raw().exec("INSERT INTO taggings (id, media_id, name, uuid) VALUES (40, NULL, NULL, x'0102')");
    const std::vector<db::TaggingSummary> summaries = taggingListSummaries(*ws);
    ASSERT_EQ(summaries.size(), 3u);
    EXPECT_EQ(summaries[0].mediaId, media);
    EXPECT_EQ(summaries[0].name, "with");
    EXPECT_FALSE(summaries[1].mediaId);
    EXPECT_EQ(summaries[2].id, TaggingID{40});
    EXPECT_EQ(summaries[2].name, "") << "NULL name";
    EXPECT_TRUE(summaries[2].uuid.isNull()) << "uuid shorter than 16 bytes";
    EXPECT_EQ(taggingUuidFromId(*ws, TaggingID{40}).error(), db::LookupError::WrongType);
}

TEST_F(Taggings, CreatingAnEmptyTaggingStoresAReadableDocumentWithItsRow) {
    Shared<db::TaggingData> tagging = taggingCreateEmpty(*ws);
    ASSERT_TRUE(tagging && tagging->id);
    EXPECT_EQ(changes, (std::vector<std::pair<TaggingID, EntityChange>>{{*tagging->id, EntityChange::created},
                                                                        {*tagging->id, EntityChange::changed}}));
    EXPECT_EQ(query("SELECT quote(name) || quote(media_id) || length(uuid) FROM taggings"), "''NULL16");
    EXPECT_EQ(tagging->changeCounter, 1u);
    ASSERT_TRUE(taggingGet(*ws, *tagging->id)) << "the row never holds a document that does not read";
    EXPECT_EQ(taggingLoad(*ws, *tagging->id), tagging) << "it is open";

    // A save that fails takes the reserved row back with it: no half-made tagging is left and
    // nobody hears of one.
    changes.clear();
    ws->openTaggings().clear();
    raw().exec(
        "CREATE TRIGGER refuse_replace BEFORE INSERT ON taggings WHEN NEW.id IS NOT NULL "
        "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_THROW(taggingCreateEmpty(*ws), SQLite::Exception);
    EXPECT_EQ(query("SELECT count(*) FROM taggings"), "1");
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(ws->openTaggings().empty());
}

TEST_F(Taggings, EveryLoadOfATaggingSharesOneDocument) {
    auto [media, mediaUuid] = addMedia();
    const TaggingID id = storedTagging(mediaUuid, "shared");
    Shared<db::TaggingData> first = taggingLoad(*ws, id);
    ASSERT_TRUE(first);
    raw().exec("UPDATE taggings SET data = NULL");  // a second parse would now fail
    EXPECT_EQ(taggingLoad(*ws, id), first);
    EXPECT_EQ(taggingGetByMedia(*ws, media), first);
    EXPECT_EQ(taggingLoadOrCreateForMedia(*ws, media), first);
    EXPECT_EQ(taggingLoadAll(*ws, true), std::vector<Shared<db::TaggingData>>{first});
    EXPECT_EQ(taggingOpenDocuments(*ws), std::vector<Shared<db::TaggingData>>{first});
    first->name = "renamed";
    EXPECT_EQ(taggingLoad(*ws, id)->name, "renamed");
    EXPECT_EQ(ws->openTaggings().size(), 1u);
    EXPECT_EQ(taggingIdForMedia(*ws, media), id);
    EXPECT_FALSE(taggingLoad(*ws, TaggingID{id.value + 1})) << "no row";
}

TEST_F(Taggings, DamagedRowsReadAsWrongTypeAndAreSkippedByBulkLoads) {
    struct Case {
        const char* data;
        bool logsReaderText;
    };
    const Case cases[] = {
        {"NULL", false}, {"''", false}, {"'not json'", false}, {"'[1,2]'", false}, {"'{\"version\":4}'", true},
    };
    auto [media, mediaUuid] = addMedia();
    const TaggingID good = storedTagging(mediaUuid, "good");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        raw().exec(std::string("INSERT INTO taggings (id, media_id, data) VALUES (100, ") +
                   std::to_string(media.value) + ", " + c.data + ")");
        {
            ws_test::LogCapture log;
            EXPECT_EQ(taggingGet(*ws, TaggingID{100}).error(), db::LookupError::WrongType);
            EXPECT_EQ(log.take().find("ERROR") != std::string::npos, c.logsReaderText);
        }
        try {
            taggingLoad(*ws, TaggingID{100});
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Critical error: Tagging data is corrupted");
        }
        EXPECT_TRUE(ws->openTaggings().empty());

        ws_test::LogCapture log;
        const std::vector<Shared<db::TaggingData>> all = taggingLoadAll(*ws, true);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0]->id, good);
        EXPECT_NE(log.take().find("ignoring broken tagging: Critical error: Tagging data is corrupted"),
                  std::string::npos);
        EXPECT_EQ(query("SELECT count(*) FROM taggings"), "2") << "the damaged row stays";
        ws->openTaggings().clear();
        raw().exec("DELETE FROM taggings WHERE id = 100");
    }
}

TEST_F(Taggings, ANewDocumentOfAMediaIsOpenButUnstoredUntilTheHousekeepingSavesIt) {
    auto [media, mediaUuid] = addMedia();
    Shared<db::TaggingData> tagging = taggingLoadOrCreateForMedia(*ws, media);
    EXPECT_EQ(tagging->changeCounter, 1u);
    EXPECT_FALSE(tagging->id);
    EXPECT_TRUE(taggingCountForMedia(*ws, media));
    EXPECT_FALSE(taggingIdForMedia(*ws, media));
    EXPECT_EQ(query("SELECT count(*) FROM taggings"), "0");
    EXPECT_TRUE(changes.empty());

    // Held by the test: no idle passes count.
    ticks(10 * 30);
    EXPECT_EQ(ws->openTaggings().at(0).idlePasses, 0u);
    tagging.reset();
    ticks(5 * 30);
    ASSERT_EQ(ws->openTaggings().size(), 1u) << "five idle passes keep it";
    EXPECT_EQ(query("SELECT count(*) FROM taggings"), "0");
    ticks(30);
    EXPECT_TRUE(ws->openTaggings().empty());
    EXPECT_EQ(query("SELECT media_id FROM taggings"), std::to_string(media.value));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].second, EntityChange::created);

    EXPECT_THROW(taggingLoadOrCreateForMedia(*ws, MediaID{media.value + 50}), std::runtime_error) << "no media row";
    raw().exec("INSERT INTO taggings (media_id) VALUES (" + std::to_string(media.value + 50) + ")");
    EXPECT_FALSE(taggingCountForMedia(*ws, MediaID{media.value + 50})) << "rows of a media that does not exist";
}

TEST_F(Taggings, TaggingMarksOfAListingAnswerWhatTheQuestionPerMediaAnswers) {
    auto [stored, storedUuid] = addMedia("stored");
    storedTagging(storedUuid, "stored");
    auto [open, openUuid] = addMedia("open only");
    const Shared<db::TaggingData> openDocument = taggingLoadOrCreateForMedia(*ws, open);
    addMedia("no tagging");
    // Rows whose uuid does not read (none, too short) and rows with a stored nil uuid, each with a
    // tagging row of their id.
    auto rowWithUuid = [&](const char* uuidSql) {
        const MediaID id = mediaCreateRow(*ws, media::Type::file);
        ws->database().exec(fmt::format("UPDATE media SET uuid = {} WHERE id = {}", uuidSql, id.value));
        ws->database().exec(fmt::format("INSERT INTO taggings (media_id) VALUES ({})", id.value));
        return id;
    };
    rowWithUuid("NULL");
    rowWithUuid("x'0102'");
    const MediaID nilUuid = rowWithUuid("zeroblob(16)");
    const MediaID nilUntagged = mediaCreateRow(*ws, media::Type::file);
    ws->database().exec(fmt::format("UPDATE media SET uuid = zeroblob(16) WHERE id = {}", nilUntagged.value));

    auto marksMatchThePerMediaQuestion = [&](const char* situation) {
        const std::vector<MediaDescription> rows = mediaListAll(*ws);
        const std::unordered_set<i64> marks = taggingMarksForMedia(*ws, rows);
        for (const MediaDescription& row : rows)
            EXPECT_EQ(marks.contains(row.id.value), taggingCountForMedia(*ws, row.id))
                << situation << ": " << row.id.value;
        return marks;
    };
    EXPECT_EQ(marksMatchThePerMediaQuestion("open document of a media"),
              (std::unordered_set<i64>{stored.value, open.value, nilUuid.value}));

    // An open document without a media belongs, for the question, to every media of nil uuid.
    ws->openTaggings().push_back(OpenTagging{std::make_shared<db::TaggingData>(), 0});
    EXPECT_EQ(marksMatchThePerMediaQuestion("open document without media"),
              (std::unordered_set<i64>{stored.value, open.value, nilUuid.value, nilUntagged.value}));
}

TEST_F(Taggings, ClosingTheWorkspaceSavesEveryOpenDocument) {
    auto [media, mediaUuid] = addMedia();
    const TaggingID id = storedTagging(mediaUuid, "before");
    Shared<db::TaggingData> stored = taggingLoad(*ws, id);
    stored->name = "after";  // changed without raising the counter: written all the same
    auto [other, otherUuid] = addMedia("other");
    taggingLoadOrCreateForMedia(*ws, other)->name = "new";
    ws.reset();
    EXPECT_EQ(query("SELECT group_concat(name, ',') FROM (SELECT name FROM taggings ORDER BY id)"), "after,new");
}

TEST_F(Taggings, SavingWritesTheAttachedCameraAnglesIntoAltStreams) {
    auto [a, aUuid] = addMedia("Main camera");
    auto [b, bUuid] = addMedia("Behind the goal");
    const Uuid cUuid = Uuid::random();  // no media row
    db::TaggingData tagging;
    tagging.mediaUuid = aUuid;
    tagging.attachedStreams.push_back(tagging_data::AttachedStream(bUuid, "B", 1.5f));
    tagging.attachedStreams.push_back(tagging_data::AttachedStream(cUuid, "C", 0));
    // A row that cannot be written leaves the angles' documents alone.
    raw().exec("CREATE TRIGGER refuse_taggings BEFORE INSERT ON taggings BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_THROW(taggingSave(*ws, tagging), SQLite::Exception);
    EXPECT_EQ(query("SELECT count(*) FROM media_metadata"), "0");
    raw().exec("DROP TRIGGER refuse_taggings");

    taggingSave(*ws, tagging);

    Optional<AltStreams> main = mediaAltStreamsGet(*ws, a);
    ASSERT_TRUE(main);
    EXPECT_FALSE(main->belongsTo);
    ASSERT_EQ(main->streams.size(), 3u);
    EXPECT_EQ(main->streams[0].uuid, aUuid);
    EXPECT_EQ(main->streams[0].name, "Main camera");
    EXPECT_EQ(main->streams[0].timeShift, 0.0f);
    EXPECT_EQ(main->streams[1].uuid, bUuid);
    EXPECT_EQ(main->streams[1].timeShift, 1.5f);
    EXPECT_EQ(main->streams[2].uuid, cUuid);
    Optional<AltStreams> angle = mediaAltStreamsGet(*ws, b);
    ASSERT_TRUE(angle);
    EXPECT_EQ(angle->belongsTo, aUuid);
    EXPECT_TRUE(angle->streams.empty());
    EXPECT_EQ(query("SELECT count(*) FROM media_metadata WHERE type = 'alt_streams'"), "2") << "nothing for C";

    // A tagging without angles leaves the media's document as it was.
    db::TaggingData plain;
    plain.mediaUuid = aUuid;
    taggingSave(*ws, plain);
    EXPECT_EQ(mediaAltStreamsGet(*ws, a)->streams.size(), 3u);
}

TEST_F(Taggings, RemovalAnnouncesFirstAndDropsTheOpenDocuments) {
    auto [media, mediaUuid] = addMedia();
    const TaggingID first = storedTagging(mediaUuid, "first");
    const TaggingID second = storedTagging(mediaUuid, "second");
    auto [other, otherUuid] = addMedia();
    const TaggingID kept = storedTagging(otherUuid, "kept");
    Shared<db::TaggingData> open = taggingLoad(*ws, second);
    taggingLoad(*ws, kept);
    changes.clear();
    std::string rowsWhenAnnounced;
    ws->taggingsChanged.subscribe(scope, [&](const TaggingID&, const EntityChange&) {
        if (rowsWhenAnnounced.empty()) rowsWhenAnnounced = query("SELECT count(*) FROM taggings");
    });

    taggingRemoveByMedia(*ws, media);
    EXPECT_EQ(rowsWhenAnnounced, "3");
    EXPECT_EQ(changes, (std::vector<std::pair<TaggingID, EntityChange>>{{first, EntityChange::removed},
                                                                        {second, EntityChange::removed}}))
        << "every deleted row is announced";
    EXPECT_EQ(taggingListIds(*ws, false), std::vector<TaggingID>{kept});
    ASSERT_EQ(ws->openTaggings().size(), 1u);
    EXPECT_EQ(ws->openTaggings()[0].tagging->id, kept);
    open.reset();
    ticks(6 * 30);
    EXPECT_EQ(taggingListIds(*ws, false), std::vector<TaggingID>{kept}) << "a dropped document is never written back";

    changes.clear();
    taggingRemove(*ws, kept);
    EXPECT_EQ(changes, (std::vector<std::pair<TaggingID, EntityChange>>{{kept, EntityChange::removed}}));
    EXPECT_TRUE(ws->openTaggings().empty());
    EXPECT_EQ(query("SELECT count(*) FROM taggings"), "0");
}

}  // namespace taggings_test
