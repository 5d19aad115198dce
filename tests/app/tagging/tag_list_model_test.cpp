#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "categories/tagging/tag_list_model.h"

namespace {

using namespace categories::tagging;
using tagging_data::EntityHandle;

TEST(TagListRefresh, LayoutOnceFullAfterMassChangesIdleWhileSuspended) {
    TagListRefreshState state;
    // The first refresh loads the layout and builds everything.
    auto first = state.refresh(false);
    EXPECT_TRUE(first.loadLayout);
    EXPECT_EQ(first.rebuild, TagListRebuild::full);
    auto second = state.refresh(true);
    EXPECT_FALSE(second.loadLayout);
    EXPECT_EQ(second.rebuild, TagListRebuild::incremental);

    state.suspend();
    for (int tick = 0; tick < 3; ++tick) {
        auto idle = state.refresh(false);
        EXPECT_FALSE(idle.loadLayout);
        EXPECT_EQ(idle.rebuild, TagListRebuild::none);
    }
    EXPECT_TRUE(state.resume());
    EXPECT_FALSE(state.resume());
    auto resumed = state.refresh(false);
    EXPECT_TRUE(resumed.loadLayout);
    EXPECT_EQ(resumed.rebuild, TagListRebuild::full);

    state.markDirty();
    EXPECT_EQ(state.refresh(true).rebuild, TagListRebuild::full);
}

TEST(TagListRefresh, SortTabs) {
    EXPECT_EQ(tagListSortTabName(TagListSortMode::byTagType), "by_tag_type");
    EXPECT_EQ(tagListSortTabName(TagListSortMode::byTagGroup), "by_tag_group");
    EXPECT_EQ(tagListSortTabName(TagListSortMode::chronologically), "chronologically");
    EXPECT_EQ(tagListSortTabName(static_cast<TagListSortMode>(9)), "");
}

TEST(TagListSelectAll, TogglesBetweenSelectingAndClearing) {
    const std::vector<EntityHandle> visible{{0, 1}, {1, 2}, {2, 3}};
    struct Case {
        const char* name;
        std::vector<u64> selectedGenerations;
        std::size_t newlySelected;
        bool deselectAll;
    };
    const Case cases[] = {
        {"none selected", {}, 3, false},
        {"some selected", {2}, 2, false},
        {"all selected", {1, 2, 3}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SelectAllPlan plan = planSelectAll(visible, [&](const EntityHandle& h) {
            return std::find(c.selectedGenerations.begin(), c.selectedGenerations.end(), h.generation) !=
                   c.selectedGenerations.end();
        });
        EXPECT_EQ(plan.select.size(), c.newlySelected);
        EXPECT_EQ(plan.deselectAll, c.deselectAll);
    }
    // A filter that hides everything clears the selection too.
    EXPECT_TRUE(planSelectAll({}, [](const EntityHandle&) { return false; }).deselectAll);
}

struct ChronoFixture : ::testing::Test {
    db::TaggingData doc;
    ChronologicalCells<std::string> cells;
    std::vector<std::string> closed;
    Uuid shot = Uuid::random();
    Uuid pass = Uuid::random();

    EntityHandle add(const Uuid& tag, float start) {
        tagging_data::TagEntity entity;
        entity.tag = tag;
        entity.timeStart = start;
        entity.timeEnd = start + 1.0f;
        const EntityHandle handle = doc.addEntity(std::move(entity));
        cells.add(handle, "cell " + std::to_string(handle.generation));
        return handle;
    }
    std::function<void(std::string&)> closer() {
        return [this](std::string& cell) { closed.push_back(cell); };
    }
};

TEST_F(ChronoFixture, DropsStaleAndChangedCells) {
    const EntityHandle a = add(shot, 1.0f);
    const EntityHandle b = add(shot, 2.0f);
    const EntityHandle c = add(pass, 3.0f);
    // Removing b and reusing its slot: the old handle names nothing now.
    const EntityHandle removed[] = {b};
    doc.removeEntities(removed);
    tagging_data::TagEntity newcomer;
    newcomer.tag = pass;
    const EntityHandle reused = doc.addEntity(newcomer);
    EXPECT_EQ(reused.index, b.index);

    EXPECT_EQ(cells.dropStale(doc.entities, closer()), 1u);
    EXPECT_EQ(closed, std::vector<std::string>{"cell " + std::to_string(b.generation)});
    EXPECT_TRUE(cells.has(a));
    EXPECT_FALSE(cells.has(reused));

    const EntityHandle changed[] = {c, reused};
    cells.dropChanged(changed, closer());
    EXPECT_FALSE(cells.has(c));
    EXPECT_EQ(cells.size(), 1u);
    EXPECT_EQ(closed.size(), 2u);
}

TEST_F(ChronoFixture, BoxCountsIgnoreFilters) {
    add(shot, 1.0f);
    add(shot, 2.0f);
    add(pass, 3.0f);
    const auto counts = instanceCountsByTag(doc);
    EXPECT_EQ(counts.at(shot), 2u);
    EXPECT_EQ(counts.at(pass), 1u);
    EXPECT_FALSE(counts.contains(Uuid::random()));
}

TEST(ChronologicalSortKey, SameStartsKeepCollectionOrderUpToAHundred) {
    EXPECT_LT(chronologicalSortKey(5.0f, 1), chronologicalSortKey(5.0f, 2));
    // The 101st wraps round and sorts before the 99th.
    EXPECT_LT(chronologicalSortKey(5.0f, 101), chronologicalSortKey(5.0f, 99));
    EXPECT_LT(chronologicalSortKey(5.0f, 99), chronologicalSortKey(5.05f, 1));
}

}  // namespace

namespace {

TEST(TagListFilter, KindsPresentMustAllMatchAndOneEntryOfAKindSuffices) {
    using categories::tagging::TagListFilter;
    using Uuids = std::vector<Optional<Uuid>>;
    Uuid shot, pass, ann, bob, lions, fast;
    shot.bytes[0] = 1, pass.bytes[0] = 2, ann.bytes[0] = 3, bob.bytes[0] = 4, lions.bytes[0] = 5, fast.bytes[0] = 6;
    tagging_data::TagEntity instance;
    instance.tag = shot;
    instance.players = {ann};
    instance.team = lions;
    instance.setLabel({fast, {}});
    auto filter = [](Uuids tags, Uuids players, Uuids teams, Uuids labels) {
        TagListFilter f;
        f.tags = std::move(tags), f.players = std::move(players), f.teams = std::move(teams), f.labels = std::move(labels);
        return f;
    };
    struct Case {
        TagListFilter filter;
        bool passes;
        const char* why;
    };
    const Case cases[] = {
        {filter({}, {}, {}, {}), true, "no filter"},
        {filter({pass, shot}, {}, {}, {}), true, "one of the tags"},
        {filter({pass}, {}, {}, {}), false, "another tag"},
        {filter({shot}, {bob}, {}, {}), false, "the tag but not the player"},
        {filter({}, {bob, ann}, {lions}, {fast}), true, "every kind present"},
        {filter({}, {}, {Optional<Uuid>{}}, {}), false, "an unknown team matches nothing"},
    };
    for (const Case& c : cases) EXPECT_EQ(categories::tagging::passesTagListFilter(instance, c.filter), c.passes) << c.why;
}

}  // namespace
