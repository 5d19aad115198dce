// Whole-document operations: pruning, appending another tagging, copying with a selection, the
// list of streams and the media id cache.

#include <gtest/gtest.h>

#include <map>

#include "../entity_test_support.h"
#include "util/json/json.h"
#include "workspace/tagging_document/tagging_data.h"

namespace {

using tagging_data::EntityHandle;
using tagging_data::TagEntity;
using ws_test::filledUuid;

TagEntity eventOf(u8 tag, float start, float end, Optional<i32> comment = {}) {
    TagEntity entity;
    entity.tag = filledUuid(tag);
    entity.timeStart = start;
    entity.timeEnd = end;
    entity.commentId = comment;
    return entity;
}

TEST(TaggingOperations, PruneDropsUnusedCommentsAndTagOrderEntries) {
    db::TaggingData doc;
    doc.comments = {{1, "unused"}, {2, "used"}};
    doc.tagOrder = {filledUuid(3), filledUuid(1), filledUuid(2)};
    doc.addEntity(eventOf(1, 0, 1, 2));
    const EntityHandle gone = doc.addEntity(eventOf(2, 0, 1));
    doc.addEntity(eventOf(1, 2, 3, 9));
    doc.removeEntities(std::vector{gone});
    const u64 counter = doc.changeCounter;
    doc.prune();
    EXPECT_EQ(doc.comments, (std::map<i32, std::string>{{2, "used"}}));
    EXPECT_EQ(doc.tagOrder, std::vector{filledUuid(1)});
    EXPECT_EQ(doc.entities.find({2, 3})->commentId, 9) << "a dangling comment id is left as it is";
    EXPECT_EQ(doc.changeCounter, counter);
}

TEST(TaggingOperations, AppendShiftsTimesAndReidentifiesComments) {
    db::TaggingData source;
    source.comments = {{0, "shared text"}, {1, "only in source"}};
    source.tagOrder = {filledUuid(1)};
    source.attachedStreams = {{filledUuid(9), "angle", 1.0f}};
    TagEntity labelled = eventOf(1, 10, 12, 0);
    labelled.players = {filledUuid(5)};
    labelled.setLabel({filledUuid(6), "meta"});
    source.addEntity(labelled);
    const EntityHandle hole = source.addEntity(eventOf(1, 0, 1));
    source.addEntity(eventOf(2, 20, 21, 1));
    source.addEntity(eventOf(2, 30, 31, 7));
    source.removeEntities(std::vector{hole});

    db::TaggingData target;
    target.comments = {{0, "target's own"}, {3, "shared text"}};
    target.addEntity(eventOf(3, 1, 2));
    const EntityHandle freed = target.addEntity(eventOf(3, 2, 3));
    target.addEntity(eventOf(3, 3, 4));
    target.removeEntities(std::vector{freed});

    target.appendEntitiesFrom(source, -2.5f);
    EXPECT_EQ(target.comments, (std::map<i32, std::string>{{0, "target's own"}, {1, "only in source"}, {3, "shared text"}}));
    EXPECT_TRUE(target.tagOrder.empty());
    EXPECT_TRUE(target.attachedStreams.empty());
    ASSERT_EQ(target.entities.liveCount(), 5u);

    const TagEntity* first = target.entities.find({1, 4});
    ASSERT_NE(first, nullptr) << "the first copy takes the lowest free slot and the next generation";
    EXPECT_EQ(first->timeStart, 7.5f);
    EXPECT_EQ(first->timeEnd, 9.5f);
    EXPECT_EQ(first->commentId, 3) << "an equal text is reused";
    EXPECT_EQ(first->players, labelled.players);
    EXPECT_EQ(first->labels, labelled.labels);
    EXPECT_EQ(target.entities.find({3, 5})->commentId, 1);
    EXPECT_FALSE(target.entities.find({4, 6})->commentId) << "comment 7 is not in the source";

    // Appending a document to itself copies each event once.
    target.appendEntitiesFrom(target, 0.0f);
    EXPECT_EQ(target.entities.liveCount(), 10u);
}

TEST(TaggingOperations, AssignFromKeepsSelectedSlotsAndChoosesTheIdentity) {
    db::TaggingData source;
    source.name = "source";
    source.id = TaggingID{5};
    source.matchId = MatchID{6};
    source.uuid = filledUuid(7);
    source.mediaUuid = filledUuid(8);
    source.changeCounter = 10;
    source.comments = {{0, "kept unpruned"}};
    std::vector<EntityHandle> handles;
    for (int i = 0; i < 5; ++i) handles.push_back(source.addEntity(eventOf(1, static_cast<float>(i), 9)));

    const struct {
        bool keepIdentity;
        std::vector<EntityHandle> selection;
        std::size_t slots;
    } cases[] = {
        {false, {}, 5},
        {false, {handles[1], handles[3], EntityHandle{3, 99}, EntityHandle{40, 1}}, 4},
        {true, {handles[0]}, 1},
    };
    for (const auto& c : cases) {
        db::TaggingData target;
        target.id = TaggingID{50};
        target.uuid = filledUuid(51);
        target.mediaUuid = filledUuid(52);
        target.assignFrom({&source, c.selection, c.keepIdentity});
        EXPECT_EQ(target.name, "source");
        EXPECT_EQ(target.changeCounter, 11u);
        EXPECT_EQ(target.comments, source.comments);
        EXPECT_EQ(target.entities.slots().size(), c.slots);
        const std::size_t expectedLive = c.selection.empty() ? 5 : std::min<std::size_t>(c.selection.size(), 2);
        EXPECT_EQ(target.entities.liveCount(), expectedLive);
        for (const EntityHandle& handle : c.selection)
            EXPECT_EQ(target.entities.isValid(handle), source.entities.isValid(handle));
        if (c.keepIdentity) {
            EXPECT_EQ(target.id, source.id);
            EXPECT_EQ(target.uuid, source.uuid);
            EXPECT_EQ(target.matchId, source.matchId);
            EXPECT_EQ(target.mediaUuid, source.mediaUuid);
        } else {
            EXPECT_EQ(target.id, TaggingID{50});
            EXPECT_EQ(target.uuid, filledUuid(51));
            EXPECT_FALSE(target.matchId);
            EXPECT_EQ(target.mediaUuid, filledUuid(52));
        }
    }

    // Into itself with a selection: only the selected events stay, the counter still rises.
    source.assignFrom({&source, {handles[4]}, false});
    EXPECT_EQ(source.entities.liveCount(), 1u);
    EXPECT_EQ(source.entities.slots().size(), 5u) << "the holes before the kept slot stay";
    EXPECT_EQ(source.changeCounter, 11u);
    EXPECT_EQ(source.id, TaggingID{5});
}

class TaggingWorkspaceOperations : public ws_test::EntityFixture {};

TEST_F(TaggingWorkspaceOperations, StreamsAndTheMediaIdCache) {
    const Uuid media = filledUuid(0x31);
    exec("INSERT INTO media (id,uuid,name,type) VALUES (4," + ws_test::blobLiteral(media) + ",'Final','file')");
    db::TaggingData doc;
    doc.mediaUuid = media;
    doc.attachedStreams = {{filledUuid(0x32), "Tribune", 1.5f}};
    EXPECT_EQ(doc.allStreams(*ws), (std::vector<tagging_data::AttachedStream>{
                                        {media, "Final", 0.0f}, {filledUuid(0x32), "Tribune", 1.5f}}));
    EXPECT_EQ(doc.resolveMediaId(*ws), MediaID{4});

    db::TaggingData orphan;
    orphan.mediaUuid = filledUuid(0x33);
    EXPECT_EQ(orphan.allStreams(*ws).front().name, "master");
    EXPECT_FALSE(orphan.resolveMediaId(*ws));
    exec("INSERT INTO media (id,uuid,name,type) VALUES (5," + ws_test::blobLiteral(orphan.mediaUuid) + ",'Late','file')");
    EXPECT_FALSE(orphan.resolveMediaId(*ws)) << "the answer is remembered, not asked again";
    EXPECT_EQ(db::TaggingData{}.allStreams(*ws).front().name, "master");
}

TEST(TaggingExportForm, SurvivesTheBinaryFormOfExportFiles) {
    db::TaggingData doc;
    doc.uuid = filledUuid(0x51);
    doc.comments = {{0, "x"}};
    TagEntity entity = eventOf(1, 1.25f, 2.5f, 0);
    entity.location = tagging_data::Location{{}, tagging_data::GoalLocation{{0.5f, 0.5f}, true}};
    doc.addEntity(entity);
    ojson::Object data;
    ASSERT_TRUE(doc.toJSON(data));
    std::vector<u8> bytes;
    data.writeMsgpack(bytes);
    ojson::ValuePtr decoded = ojson::fromMsgpack(bytes.data(), bytes.size());
    ASSERT_TRUE(decoded && decoded->asObject());
    db::TaggingData back;
    ASSERT_TRUE(back.fromJSON(*decoded->asObject()));
    EXPECT_EQ(back.uuid, doc.uuid);
    EXPECT_EQ(back.comments, doc.comments);
    EXPECT_EQ(back.entitiesByTime().front().entity->location, entity.location);
    EXPECT_EQ(back.entitiesByTime().front().entity->timeStart, 1.25f);
}

}  // namespace
