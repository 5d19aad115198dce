#include <gtest/gtest.h>

#include "workspace/labels.h"
#include "workspace/media_rows.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/taggings.h"
#include "workspace/tags.h"
#include "workspace/workspace.h"
#include "entity_test_support.h"

namespace {

// Tag and label changes reach the tagging documents in memory only; their rows wait for the
// saving of open taggings.
class OpenTaggingEditsTest : public ws_test::EntityFixture {
protected:
    void SetUp() override {
        EntityFixture::SetUp();
        tag.name = "Shot";
        workspace::tagSave(*ws, tag);
        other.name = "Pass";
        workspace::tagSave(*ws, other);
        label.name = "Good";
        workspace::labelSave(*ws, label);
        mainMedia = addMedia("Main");

        open = std::make_shared<db::TaggingData>();
        addEvents(*open, {tag.uuid, tag.uuid, other.uuid});
        ws->openTaggings().push_back({open, 0});
        untouched = std::make_shared<db::TaggingData>();
        addEvents(*untouched, {other.uuid});
        ws->openTaggings().push_back({untouched, 0});

        db::TaggingData stored;
        stored.mediaUuid = mainMedia;
        addEvents(stored, {tag.uuid});
        workspace::taggingSave(*ws, stored);
        storedRow = value("SELECT data FROM taggings");
    }

    Uuid addMedia(const std::string& name) {
        const MediaID id = workspace::mediaCreateRow(*ws, media::Type::file);
        const Uuid uuid = Uuid::random();
        exec("UPDATE media SET uuid=" + ws_test::blobLiteral(uuid) + ", name='" + name +
             "' WHERE id=" + std::to_string(id.value));
        return uuid;
    }

    // One event per tag, each carrying the label.
    void addEvents(db::TaggingData& document, const std::vector<Uuid>& tags) {
        float start = 0.0f;
        for (const Uuid& eventTag : tags) {
            tagging_data::TagEntity entity;
            entity.tag = eventTag;
            entity.timeStart = start;
            entity.timeEnd = start + 1.0f;
            start += 2.0f;
            entity.setLabel({label.uuid, {}});
            document.addEntity(std::move(entity));
        }
    }

    db::TagData tag, other;
    db::LabelData label;
    Uuid mainMedia;
    Shared<db::TaggingData> open, untouched;
    std::string storedRow;
};

TEST_F(OpenTaggingEditsTest, SavingATagMarksOnlyTheOpenDocumentsThatUseIt) {
    workspace::tagSave(*ws, tag);
    workspace::tagSave(*ws, tag);
    EXPECT_EQ(open->changeCounter, 2u) << "once per save";
    EXPECT_EQ(untouched->changeCounter, 0u);
    EXPECT_EQ(ws->openTaggings().size(), 2u) << "stored taggings are not opened";
}

// Stored taggings are opened and stripped too; no row is written.
TEST_F(OpenTaggingEditsTest, RemovingATagStripsEveryTaggingWithoutWritingRows) {
    ASSERT_TRUE(workspace::tagRemove(*ws, *tag.id).ok());
    const std::vector<Shared<db::TaggingData>> documents = workspace::taggingOpenDocuments(*ws);
    ASSERT_EQ(documents.size(), 3u);
    EXPECT_EQ(documents[0], open);
    EXPECT_EQ(open->entitiesByTime(tag.uuid).size(), 0u);
    EXPECT_EQ(open->entitiesByTime(other.uuid).size(), 1u);
    EXPECT_EQ(open->changeCounter, 1u);
    EXPECT_EQ(untouched->changeCounter, 0u);
    EXPECT_EQ(documents[2]->entities.liveCount(), 0u);
    EXPECT_EQ(documents[2]->changeCounter, 1u);
    EXPECT_EQ(value("SELECT data FROM taggings"), storedRow);
}

TEST_F(OpenTaggingEditsTest, RemovingALabelTakesItOffEveryEvent) {
    ASSERT_TRUE(workspace::labelRemove(*ws, *label.id).ok());
    for (const Shared<db::TaggingData>& document : workspace::taggingOpenDocuments(*ws)) {
        EXPECT_EQ(document->changeCounter, 1u);
        document->entities.forEach([](tagging_data::EntityHandle, const tagging_data::TagEntity& entity) {
            EXPECT_TRUE(entity.labels.empty());
        });
    }
    EXPECT_EQ(ws->openTaggings().size(), 3u);
    EXPECT_EQ(value("SELECT data FROM taggings"), storedRow);
}

// One name per tagging that uses the tag; taggings without a media or whose media is gone add none.
TEST_F(OpenTaggingEditsTest, MediaThatUseATag) {
    const Uuid second = addMedia("Second");
    for (const Uuid& media : {mainMedia, second, Uuid::random(), Uuid{}}) {
        db::TaggingData tagging;
        tagging.mediaUuid = media;
        addEvents(tagging, {media == second ? other.uuid : tag.uuid});
        workspace::taggingSave(*ws, tagging);
    }
    EXPECT_EQ(workspace::tagUsedInMedia(*ws, *tag.id), (std::vector<std::string>{"Main", "Main"}));
    EXPECT_EQ(workspace::tagUsedInMedia(*ws, *other.id), std::vector<std::string>{"Second"});
    EXPECT_TRUE(workspace::tagUsedInMedia(*ws, TagID{99}).empty());
}

}  // namespace

namespace {

// A removal that fails in the database leaves the documents whole: the tag or label still exists.
TEST_F(OpenTaggingEditsTest, FailedRemovalLeavesTheDocuments) {
    exec("CREATE TRIGGER refuse_tag BEFORE DELETE ON tags BEGIN SELECT RAISE(ABORT,'refused'); END");
    exec("CREATE TRIGGER refuse_label BEFORE DELETE ON labels BEGIN SELECT RAISE(ABORT,'refused'); END");
    EXPECT_ANY_THROW(workspace::tagRemove(*ws, *tag.id));
    EXPECT_ANY_THROW(workspace::labelRemove(*ws, *label.id));
    EXPECT_EQ(open->entitiesByTime(tag.uuid).size(), 2u);
    EXPECT_EQ(open->changeCounter, 0u);
    open->entities.forEach([&](tagging_data::EntityHandle, const tagging_data::TagEntity& entity) {
        EXPECT_EQ(entity.labels.size(), 1u);
    });
}

}  // namespace
