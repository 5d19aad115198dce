#include <gtest/gtest.h>

#include "workspace/labels.h"
#include "workspace/stand_ins/tagging_data.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/tags.h"
#include "workspace/workspace.h"
#include "entity_test_support.h"

namespace {

using ws_test::filledUuid;

// Tag and label changes reach the open tagging documents in memory only; their rows wait for the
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

        first = openDocument({tag.uuid, tag.uuid, other.uuid});
        second = openDocument({other.uuid});
        workspace::taggingSave(*ws, *first);
        firstRow = value("SELECT data FROM taggings");
        first->changeCounter = 0;
    }

    // An open document with one event per tag, each carrying the label.
    Shared<db::TaggingData> openDocument(const std::vector<Uuid>& tags) {
        auto document = std::make_shared<db::TaggingData>();
        float start = 0.0f;
        for (const Uuid& eventTag : tags) {
            tagging_data::TagEntity entity;
            entity.tag = eventTag;
            entity.timeStart = start;
            entity.timeEnd = start + 1.0f;
            start += 2.0f;
            entity.setLabel({label.uuid, {}});
            document->addEntity(std::move(entity));
        }
        ws->openTaggings().push_back({document, 0});
        return document;
    }

    std::size_t eventsOfTag(db::TaggingData& document, const Uuid& which) {
        return document.entitiesByTime(which).size();
    }

    db::TagData tag, other;
    db::LabelData label;
    Shared<db::TaggingData> first, second;
    std::string firstRow;
};

TEST_F(OpenTaggingEditsTest, SavingATagMarksTheDocumentsThatUseIt) {
    workspace::tagSave(*ws, tag);
    workspace::tagSave(*ws, tag);
    EXPECT_EQ(first->changeCounter, 2u) << "once per save";
    EXPECT_EQ(second->changeCounter, 0u);
}

TEST_F(OpenTaggingEditsTest, RemovingATagStripsItsEventsWithoutWritingRows) {
    ASSERT_TRUE(workspace::tagRemove(*ws, *tag.id).ok());
    EXPECT_EQ(eventsOfTag(*first, tag.uuid), 0u);
    EXPECT_EQ(eventsOfTag(*first, other.uuid), 1u);
    EXPECT_EQ(first->changeCounter, 1u);
    EXPECT_EQ(second->changeCounter, 0u);
    EXPECT_EQ(value("SELECT data FROM taggings"), firstRow);
}

TEST_F(OpenTaggingEditsTest, RemovingALabelTakesItOffEveryEvent) {
    ASSERT_TRUE(workspace::labelRemove(*ws, *label.id).ok());
    for (const Shared<db::TaggingData>& document : {first, second}) {
        EXPECT_EQ(document->changeCounter, 1u);
        document->entities.forEach([](tagging_data::EntityHandle, const tagging_data::TagEntity& entity) {
            EXPECT_TRUE(entity.labels.empty());
        });
    }
    EXPECT_EQ(value("SELECT data FROM taggings"), firstRow);
}

}  // namespace
