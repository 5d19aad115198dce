// Media metadata rows and the alt_streams document: storage, legacy uuids, damaged documents and
// the resolution of the streams of a group of camera angles.

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "workspace/media_metadata.h"
#include "workspace/media_rows.h"
#include "workspace_test_support.h"

namespace media_metadata_test {

class MediaMetadata : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override { ws = openWorkspace(); }

    // A file media row with a random uuid.
    std::pair<MediaID, Uuid> addMedia() {
        const MediaID id = workspace::mediaCreateRow(*ws, media::Type::file);
        const Uuid uuid = Uuid::random();
        SQLite::Statement set(ws->database(), "UPDATE media SET uuid = ? WHERE id = ?");
        set.bind(1, uuid.bytes.data(), 16);
        set.bind(2, static_cast<int64_t>(id.value));
        set.exec();
        return {id, uuid};
    }

    void storeDocument(MediaID id, const std::string& text) {
        workspace::mediaMetadataRemove(*ws, id, "alt_streams");
        workspace::mediaMetadataInsert(*ws, id, "alt_streams", text);
    }

    Shared<Workspace> ws;
};

TEST_F(MediaMetadata, StoredDocumentReadsBackAndReplacesOnlyItsOwnRow) {
    auto [id, uuid] = addMedia();
    workspace::mediaMetadataInsert(*ws, id, "icon", "star");
    AltStreams streams(Uuid::random());
    const Uuid main = Uuid::random();
    streams.belongsTo = main;
    streams.streams = {{Uuid::random(), "Left", 1.5f}, {Uuid::random(), "Right", -2.25f}};
    workspace::mediaAltStreamsSet(*ws, id, streams);
    workspace::mediaAltStreamsSet(*ws, id, streams);
    EXPECT_EQ(query("SELECT COUNT(*) FROM media_metadata WHERE type = 'alt_streams'"), "1");
    EXPECT_EQ(workspace::mediaMetadataGet(*ws, id, "icon").size(), 1u);

    Optional<AltStreams> read = workspace::mediaAltStreamsGet(*ws, id);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->mediaUuid, uuid) << "the media's uuid comes from its row";
    EXPECT_EQ(read->belongsTo, main);
    ASSERT_EQ(read->streams.size(), 2u);
    EXPECT_EQ(read->streams[1].uuid, streams.streams[1].uuid);
    EXPECT_EQ(read->streams[1].name, "Right");
    EXPECT_FLOAT_EQ(read->streams[1].timeShift, -2.25f);

    workspace::mediaAltStreamsSet(*ws, id, AltStreams(uuid));
    EXPECT_EQ(workspace::mediaMetadataGet(*ws, id, "alt_streams").at(0).value, "{\"version\":2}");
    EXPECT_TRUE(workspace::mediaAltStreamsGet(*ws, id)->streams.empty());
}

TEST_F(MediaMetadata, DocumentsOfEveryShape) {
    // Character 14 of the stream uuid is "1": the older scheme, corrected only below version 2.
    const std::string oldText = "00112233-4455-1677-8899-aabbccddeeff";
    Uuid corrected;
    ASSERT_TRUE(Uuid::parseLegacy(oldText, corrected));
    Uuid asWritten;
    ASSERT_TRUE(Uuid::parse(oldText, asWritten));
    const std::string stream = "{\"uuid\":\"" + oldText + "\",\"name\":\"A\",\"time_shift\":1}";
    struct Case {
        std::string document;
        bool readable;
        std::vector<Uuid> streams;
    };
    const std::vector<Case> cases = {
        {"{\"version\":1,\"streams\":[" + stream + "]}", true, {corrected}},
        {"{\"version\":2,\"streams\":[" + stream + "]}", true, {asWritten}},
        {"{\"streams\":[" + stream + "]}", false, {}},
        {"{\"version\":\"2\"}", false, {}},
        {"{\"version\":2,\"streams\":[5," + stream + ",{\"uuid\":\"" + oldText + "\",\"name\":\"B\"}]}", true, {asWritten}},
        {"{\"version\":2,\"streams\":[{\"uuid\":\"not a uuid\",\"name\":\"B\",\"time_shift\":0}]}", true, {}},
        {"{\"version\":2,\"streams\":7}", true, {}},
        {"[1,2]", false, {}},
        {"{\"version\":2,\"streams\":[", false, {}},
        {"", false, {}},
    };
    auto [id, uuid] = addMedia();
    for (const Case& c : cases) {
        storeDocument(id, c.document);
        Optional<AltStreams> read;
        ASSERT_NO_THROW(read = workspace::mediaAltStreamsGet(*ws, id)) << c.document;
        ASSERT_EQ(read.has_value(), c.readable) << c.document;
        if (!read) continue;
        ASSERT_EQ(read->streams.size(), c.streams.size()) << c.document;
        for (std::size_t i = 0; i < c.streams.size(); ++i) EXPECT_EQ(read->streams[i].uuid, c.streams[i]) << c.document;
    }
    EXPECT_FALSE(workspace::mediaAltStreamsGet(*ws, MediaID{999})) << "no media row";
}

TEST_F(MediaMetadata, StreamsOfAnAngleAreResolvedAgainstItsMainMedia) {
    auto [mainId, mainUuid] = addMedia();
    auto [angleId, angleUuid] = addMedia();
    const Uuid other = Uuid::random();
    const Uuid own = Uuid::random();

    AltStreams main(mainUuid);
    main.streams = {{angleUuid, "Angle", 2.5f}, {other, "Other", 4.0f}};
    workspace::mediaAltStreamsSet(*ws, mainId, main);
    AltStreams angle(angleUuid);
    angle.belongsTo = mainUuid;
    angle.streams = {{own, "Own", 0.5f}};
    workspace::mediaAltStreamsSet(*ws, angleId, angle);

    Optional<AltStreams> read = workspace::mediaAltStreamsGet(*ws, angleId);
    ASSERT_TRUE(read);
    const std::vector<AltStream>& all = read->allStreams(*ws, true);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].uuid, own);
    EXPECT_FLOAT_EQ(all[0].timeShift, 0.5f);
    EXPECT_EQ(all[1].uuid, angleUuid);
    EXPECT_FLOAT_EQ(all[1].timeShift, 0.0f) << "the angle itself, at its own time";
    EXPECT_EQ(all[2].uuid, other);
    EXPECT_FLOAT_EQ(all[2].timeShift, 1.5f);

    Optional<AltStreams> unresolved = workspace::mediaAltStreamsGet(*ws, angleId);
    EXPECT_EQ(unresolved->allStreams(*ws, false).size(), 1u);
    EXPECT_EQ(unresolved->allStreams(*ws, true).size(), 1u) << "the first answer is kept";

    // A main media that is gone, or has no document, leaves the own streams.
    angle.belongsTo = Uuid::random();
    EXPECT_EQ(angle.allStreams(*ws, true).size(), 1u);
    AltStreams orphan(angleUuid);
    orphan.belongsTo = mainUuid;
    workspace::mediaMetadataRemoveAll(*ws, mainId);
    EXPECT_TRUE(orphan.allStreams(*ws, true).empty());
}

TEST_F(MediaMetadata, RowsById) {
    auto [id, uuid] = addMedia();
    const i64 first = workspace::mediaMetadataInsert(*ws, id, "icon", "star");
    const i64 second = workspace::mediaMetadataInsert(*ws, id, "icon", "heart");
    EXPECT_GT(second, first);
    EXPECT_TRUE(workspace::mediaMetadataRemoveById(*ws, first));
    EXPECT_FALSE(workspace::mediaMetadataRemoveById(*ws, first));
    std::vector<workspace::MediaMetadataRow> rows = workspace::mediaMetadataGet(*ws, id, "icon");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, second);
    EXPECT_EQ(rows[0].value, "heart");
}

}  // namespace media_metadata_test
