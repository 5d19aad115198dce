// The document model: the slot store with generations, comment ids, orderings, label lists,
// removals by tag and label, dependencies and the names of the small enumerations.

#include <gtest/gtest.h>

#include "workspace/export3/dependency_list.h"
#include "workspace/tagging_document/tagging_data.h"

namespace {

using tagging_data::EntityHandle;
using tagging_data::TagEntity;

Uuid modelUuid(u8 fill) {
    Uuid uuid;
    uuid.bytes.fill(fill);
    return uuid;
}

TagEntity event(u8 tag, float start, float end = 0.0f) {
    TagEntity entity;
    entity.tag = modelUuid(tag);
    entity.timeStart = start;
    entity.timeEnd = end == 0.0f ? start + 1.0f : end;
    return entity;
}

TEST(TaggingModel, SlotsAreReusedWithFreshGenerations) {
    db::TaggingData doc;
    const EntityHandle first = doc.addEntity(event(1, 1));
    const EntityHandle second = doc.addEntity(event(1, 2));
    const EntityHandle third = doc.addEntity(event(1, 3));
    EXPECT_EQ(first, (EntityHandle{0, 1}));
    EXPECT_EQ(third, (EntityHandle{2, 3}));
    doc.removeEntities(std::vector{second});
    const EntityHandle fourth = doc.addEntity(event(1, 4));
    EXPECT_EQ(fourth, (EntityHandle{1, 4}));
    EXPECT_FALSE(doc.entities.isValid(second)) << "the old handle must not name the newcomer";
    EXPECT_EQ(doc.entities.find(fourth)->timeStart, 4.0f);
    EXPECT_EQ(doc.entities.liveCount(), 3u);
    EXPECT_EQ(doc.changeCounter, 0u) << "inserting is not a change by itself";

    // Removing a stale handle does nothing; removing the tail trims every trailing hole.
    doc.removeEntities(std::vector{second});
    EXPECT_EQ(doc.entities.liveCount(), 3u);
    doc.removeEntities(std::vector{first, fourth});
    EXPECT_EQ(doc.entities.slots().size(), 3u);
    doc.removeEntities(std::vector{third});
    EXPECT_TRUE(doc.entities.slots().empty());
    EXPECT_EQ(doc.entities.liveCount(), 0u);
    EXPECT_EQ(doc.addEntity(event(1, 5)), (EntityHandle{0, 5})) << "generations are never handed out twice";
}

TEST(TaggingModel, CommentIdsFillTheLowestGapAndReuseEqualTexts) {
    db::TaggingData doc;
    EXPECT_EQ(doc.addComment("a"), 0);
    doc.comments = {{0, "a"}, {1, "b"}, {3, "d"}};
    EXPECT_EQ(doc.addComment("c"), 2);
    EXPECT_EQ(doc.addComment("d"), 3);
    EXPECT_EQ(doc.comments.size(), 4u);
    doc.comments = {{-4, "neg"}, {0, "a"}};
    EXPECT_EQ(doc.addComment("x"), 1) << "negative keys do not hide the gap at 1";

    std::string out = "unchanged";
    EXPECT_FALSE(doc.findComment(7, out));
    EXPECT_EQ(out, "unchanged");
    EXPECT_TRUE(doc.findComment(-4, out));
    EXPECT_EQ(out, "neg");
}

TEST(TaggingModel, OrderingsAreByStartAndStableInSlotOrder) {
    db::TaggingData doc;
    const EntityHandle late = doc.addEntity(event(1, 9));
    const EntityHandle tieLow = doc.addEntity(event(1, 2));
    const EntityHandle other = doc.addEntity(event(2, 1));
    const EntityHandle tieHigh = doc.addEntity(event(1, 2));

    std::vector<EntityHandle> byTime;
    for (const auto& ref : doc.entitiesByTime()) byTime.push_back(ref.handle);
    EXPECT_EQ(byTime, (std::vector{other, tieLow, tieHigh, late}));

    byTime.clear();
    for (const auto& ref : doc.entitiesByTime(modelUuid(1))) byTime.push_back(ref.handle);
    EXPECT_EQ(byTime, (std::vector{tieLow, tieHigh, late}));

    auto groups = doc.entitiesByTag();
    ASSERT_EQ(groups.size(), 2u);
    std::vector<EntityHandle> tagOne;
    for (const auto& ref : groups.at(modelUuid(1))) tagOne.push_back(ref.handle);
    EXPECT_EQ(tagOne, (std::vector{tieLow, tieHigh, late}));
    EXPECT_EQ(groups.at(modelUuid(2)).front().entity, doc.entities.find(other));
}

TEST(TaggingModel, LabelAndPlayerListsStayUnique) {
    TagEntity entity;
    entity.setLabel({modelUuid(1), "first"});
    entity.setLabel({modelUuid(2), ""});
    entity.setLabel({modelUuid(1), "again"});
    ASSERT_EQ(entity.labels.size(), 2u);
    EXPECT_EQ(entity.labels.back(), (tagging_data::LabelRef{modelUuid(1), "again"})) << "moved to the end";
    EXPECT_EQ(entity.findLabel(modelUuid(2)), &entity.labels.front());
    EXPECT_TRUE(entity.removeLabel(modelUuid(2)));
    EXPECT_FALSE(entity.removeLabel(modelUuid(2)));
    EXPECT_EQ(entity.findLabel(modelUuid(2)), nullptr);

    std::vector<Uuid> players;
    EXPECT_EQ(tagging_data::addUniqueUuid(players, modelUuid(5)), std::make_pair(std::size_t{0}, true));
    EXPECT_EQ(tagging_data::addUniqueUuid(players, modelUuid(6)), std::make_pair(std::size_t{1}, true));
    EXPECT_EQ(tagging_data::addUniqueUuid(players, modelUuid(5)), std::make_pair(std::size_t{0}, false));
    players.push_back(modelUuid(5));
    tagging_data::removeUuid(players, modelUuid(5));
    EXPECT_EQ(players, std::vector{modelUuid(6)});
}

TEST(TaggingModel, RemovalsByTagAndLabelCountOneChangeWhenSomethingWent) {
    db::TaggingData doc;
    TagEntity labelled = event(1, 1);
    labelled.setLabel({modelUuid(9), ""});
    doc.addEntity(labelled);
    doc.addEntity(event(2, 2));
    doc.addEntity(labelled);

    doc.removeLabelEverywhere(modelUuid(9));
    EXPECT_EQ(doc.changeCounter, 1u) << "two events lost the label, one change";
    doc.removeLabelEverywhere(modelUuid(9));
    EXPECT_EQ(doc.changeCounter, 1u);

    doc.removeEntitiesOfTag(modelUuid(1));
    EXPECT_EQ(doc.changeCounter, 2u);
    EXPECT_EQ(doc.entities.liveCount(), 1u);
    EXPECT_EQ(doc.entities.slots().size(), 2u) << "the hole before the survivor stays";
    doc.removeEntitiesOfTag(modelUuid(7));
    EXPECT_EQ(doc.changeCounter, 2u);
}

TEST(TaggingModel, DependenciesListTheTaggingThenWhatItsEventsName) {
    using exporter3::EntityKind;
    db::TaggingData doc;
    TagEntity entity = event(1, 1);
    entity.players = {modelUuid(2)};
    entity.setLabel({modelUuid(3), ""});
    entity.team = modelUuid(4);
    doc.addEntity(entity);
    doc.tagOrder = {modelUuid(5), modelUuid(1)};

    exporter3::DependencyList nilList;
    EXPECT_EQ(doc.collectDependencies(nilList), exporter3::AddResult::nilUuid);
    EXPECT_TRUE(nilList.empty());

    doc.uuid = modelUuid(8);
    exporter3::DependencyList list;
    EXPECT_EQ(doc.collectDependencies(list), exporter3::AddResult::added);
    std::vector<std::pair<EntityKind, Uuid>> seen;
    for (const auto& entry : list.entries()) seen.emplace_back(entry.kind(), entry.uuid());
    EXPECT_EQ(seen, (std::vector<std::pair<EntityKind, Uuid>>{{EntityKind::Tagging, modelUuid(8)},
                                                              {EntityKind::Tag, modelUuid(1)},
                                                              {EntityKind::Player, modelUuid(2)},
                                                              {EntityKind::Label, modelUuid(3)},
                                                              {EntityKind::Team, modelUuid(4)},
                                                              {EntityKind::Tag, modelUuid(5)}}));
    EXPECT_EQ(doc.collectDependencies(list), exporter3::AddResult::alreadyListed);
    EXPECT_TRUE(doc.getUuid().has_value());
}

TEST(TaggingModel, EnumerationNamesAreExact) {
    using tagging_data::LocationIcon;
    EXPECT_EQ(tagging_data::locationIconFromName("square"), LocationIcon::square);
    EXPECT_FALSE(tagging_data::locationIconFromName("Square").has_value());
    EXPECT_EQ(tagging_data::locationIconName(static_cast<LocationIcon>(7)), "");
    EXPECT_EQ(taggingLocationIconPath(LocationIcon::arrow_thin), "icons/tagging_location/arrow_thin.webp");
    EXPECT_EQ(taggingLocationIconPath(static_cast<LocationIcon>(-1)), "icons/tagging_location/.webp");
    EXPECT_EQ(tagging_data::streamViewModeFromName("grid"), tagging_data::StreamViewMode::grid);
    EXPECT_FALSE(tagging_data::streamViewModeFromName("Grid").has_value());
    EXPECT_EQ(tagging_data::streamViewModeName(static_cast<tagging_data::StreamViewMode>(3)), "");
}

TEST(TaggingModel, ACopyKeepsSlotsGenerationsAndSharesThePitch) {
    db::TaggingData doc;
    doc.addEntity(event(1, 1));
    const EntityHandle hole = doc.addEntity(event(1, 2));
    doc.addEntity(event(1, 3));
    doc.removeEntities(std::vector{hole});
    doc.pitch = std::make_shared<const visual::PitchRef>(visual::PitchRef{std::string("pitch.json"), {}});
    doc.changeCounter = 7;
    db::TaggingData copy = doc;
    EXPECT_EQ(copy.entities, doc.entities);
    EXPECT_EQ(copy.pitch.get(), doc.pitch.get());
    EXPECT_EQ(copy.changeCounter, 7u);
    EXPECT_EQ(copy.addEntity(event(1, 4)), (EntityHandle{1, 4}));
}

}  // namespace
