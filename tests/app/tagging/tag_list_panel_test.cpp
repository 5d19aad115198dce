// The tag list panel's widgets over a document: one box per tag with its count, the chronological
// box in time order, cells of removed instances dropped on an incremental refresh, the select-all
// toggle, no work while suspended, and no crash while it has nowhere to show itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "cards/export3/tagging_event_hint.h"
#include "categories/tagging/tag_list_panel.h"
#include "gui/menus/menu_test_support.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "tag_list_test_source.h"

namespace {

using categories::tagging::TagListPanel;
using categories::tagging::TagListSortMode;
using tagging_data::EntityHandle;

using taglisttest::FakeSource;
using taglisttest::labelUuid;
using taglisttest::tagUuid;

class TagListPanelTest : public gui_test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        flow = gui::makeChild<gui::Flow>(*root);
        flow->setDimensions({312, 800});
    }
    void TearDown() override {
        source.panel = nullptr;
        panel.reset();
        flow.reset();
        MenuFixture::TearDown();
    }
    // The panel in the editor's own layout, on the fixture's flow, with a clock the test sets.
    void openWithLayout() {
        std::ifstream file(std::string(test_paths::sourceDir()) +
                           "/resources/layouts/category/tagging/editor_right.xml");
        resources["layouts/category/tagging/editor_right.xml"] = std::string(std::istreambuf_iterator<char>(file),
                                                                             std::istreambuf_iterator<char>());
        source.parent = flow.get();
        panel = std::make_unique<TagListPanel>(source, [this] { return now; });
        source.panel = panel.get();
        panel->refresh({});
    }

    FakeSource source;
    Shared<gui::Flow> flow;
    uniqptr<TagListPanel> panel;
    u64 now = 0;
};

TEST_F(TagListPanelTest, BoxesPerTagAndTheChronologicalOrder) {
    source.add(1, 30.0f);
    source.add(2, 10.0f);
    const EntityHandle early = source.add(1, 5.0f);
    // Nowhere to show itself yet: a refresh does nothing and keeps the rebuild for later.
    panel = std::make_unique<TagListPanel>(source);
    panel->refresh({});
    EXPECT_EQ(panel->cellCount(), 0u);

    panel->showIn(flow);
    panel->markDirty();
    panel->refresh({});
    EXPECT_EQ(panel->boxCount(), 2u);
    EXPECT_EQ(panel->cellCount(), 3u);
    EXPECT_EQ(panel->boxTitle(tagUuid(1)), "Shot (2)");
    EXPECT_EQ(panel->boxTitle(tagUuid(2)), "Pass (1)");

    std::vector<TagListSortMode> emitted;
    WatcherMaster listener;
    panel->sortModeChanged.subscribe(listener, [&](TagListSortMode mode) { emitted.push_back(mode); });
    panel->setSortMode(TagListSortMode::chronologically);
    panel->setSortMode(TagListSortMode::chronologically);
    EXPECT_EQ(emitted, std::vector<TagListSortMode>{TagListSortMode::chronologically})
        << "the same tab again emits nothing";
    EXPECT_EQ(panel->boxCount(), 1u);
    const std::vector<EntityHandle> listed = panel->listedInstances();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0], early);
    EXPECT_EQ(source.doc.entities.find(listed[1])->timeStart, 10.0f);

    // A removed instance's cell goes on the next incremental refresh.
    const EntityHandle removed[] = {early};
    source.doc.removeEntities(removed);
    panel->refresh({});
    EXPECT_EQ(panel->cellCount(), 2u);
}

TEST_F(TagListPanelTest, TheFilterHidesInstancesAndTheirEmptyBoxes) {
    source.add(1, 1.0f);
    source.add(2, 2.0f);
    source.add(1, 3.0f);
    panel = std::make_unique<TagListPanel>(source);
    panel->showIn(flow);
    panel->markDirty();
    panel->refresh({});
    panel->addFilterEntity(TagID{1});
    panel->addFilterEntity(TagID{1});
    EXPECT_EQ(panel->filter().tags.size(), 1u) << "an entity is added once";
    EXPECT_EQ(panel->cellCount(), 2u);
    EXPECT_EQ(panel->boxCount(), 1u);
    // A player nobody knows: the kind is present and nothing passes.
    panel->addFilterEntity(PlayerID{9});
    EXPECT_EQ(panel->cellCount(), 0u);
    panel->removeFilterEntity(PlayerID{9});
    panel->removeFilterEntity(TagID{1});
    EXPECT_EQ(panel->cellCount(), 3u);
}

TEST_F(TagListPanelTest, SelectAllTogglesAndASuspendedListIdles) {
    const EntityHandle a = source.add(1, 1.0f);
    source.add(2, 2.0f);
    panel = std::make_unique<TagListPanel>(source);
    panel->showIn(flow);
    panel->markDirty();
    panel->refresh({});

    source.selected = {a};
    panel->toggleSelectAll();
    EXPECT_EQ(source.selected.size(), 2u) << "the unselected one joins";
    panel->toggleSelectAll();
    EXPECT_TRUE(source.selected.empty()) << "all were selected: the selection clears";

    panel->suspend();
    source.add(1, 3.0f);
    panel->markDirty();
    panel->refresh({});
    EXPECT_EQ(panel->cellCount(), 2u) << "nothing while suspended";
    panel->resume();
    EXPECT_EQ(panel->cellCount(), 3u) << "a resume rebuilds";
}

TEST_F(TagListPanelTest, ClicksSeekDoubleClicksOpenTheEditorAndOtherButtonsTheMenu) {
    const EntityHandle a = source.add(1, 4.0f);
    const EntityHandle b = source.add(1, 8.0f);
    const EntityHandle early = source.add(2, -1.0f);
    openWithLayout();
    const EntityHandle none{0xFFFFFFFFu, 0xFFFFFFFFFFFFFFFFull};
    struct Click {
        u64 at;
        EntityHandle cell;
        int button;
        std::vector<float> seeks;
        std::vector<std::pair<EntityHandle, float>> opened;
        std::size_t menus;
        EntityHandle current;
    };
    // Each row: the click, then everything seen so far.
    const std::vector<Click> clicks = {
        {1000, a, 1, {4.0f}, {}, 0, a},
        {1300, b, 1, {4.0f}, {{b, 8.0f}}, 0, a},                                 // 300 ms after a click on another cell
        {1601, b, 1, {4.0f, 8.0f}, {{b, 8.0f}}, 0, b},                           // 301 ms: a single click
        {1700, a, 3, {4.0f, 8.0f}, {{b, 8.0f}}, 1, b},                           // the right button: the menu
        {1800, a, 1, {4.0f, 8.0f}, {{b, 8.0f}, {a, 4.0f}}, 1, b},                // still within 300 ms of 1601
        {5000, early, 1, {4.0f, 8.0f, 0.0f}, {{b, 8.0f}, {a, 4.0f}}, 1, early},  // a negative start seeks to 0
    };
    EXPECT_EQ(panel->currentInstance(), none);
    for (const Click& click : clicks) {
        now = click.at;
        panel->onCellClicked(click.cell, click.button);
        EXPECT_EQ(source.seeks, click.seeks) << click.at;
        EXPECT_EQ(source.opened, click.opened) << click.at;
        EXPECT_EQ(source.menus.size(), click.menus) << click.at;
        EXPECT_EQ(panel->currentInstance(), click.current) << click.at;
    }
    EXPECT_EQ(panel->lastClickMs(), 5000u);
    // The current cell is highlighted, the others are not.
    EXPECT_FLOAT_EQ(panel->cellAlpha(early).value_or(-1), 0.5f);
    EXPECT_FLOAT_EQ(panel->cellAlpha(a).value_or(-1), 0.0f);

    // With the describe setting a double click opens the describe window instead.
    source.describe_ = true;
    now = 9000;
    panel->onCellClicked(a, 1);
    now = 9100;
    panel->onCellClicked(a, 1);
    EXPECT_EQ(source.describedWindows, std::vector<EntityHandle>{a});
    EXPECT_EQ(source.opened.size(), 2u);
}

TEST_F(TagListPanelTest, ThePopupStepsThroughOneTagByStartWithoutWrapping) {
    const EntityHandle late = source.add(1, 9.0f);
    source.add(2, 5.0f);
    const EntityHandle first = source.add(1, 1.0f);
    const EntityHandle middle = source.add(1, 4.0f);
    openWithLayout();
    now = 1000;
    panel->onCellClicked(middle, 1);
    now = 1100;
    panel->onCellClicked(middle, 1);
    ASSERT_EQ(source.opened.size(), 1u);
    struct Step {
        int direction;
        EntityHandle shown;
    };
    // Next to the latest, once more stays; previous back to the earliest, once more stays.
    for (const Step& step : std::vector<Step>{{1, late}, {1, late}, {0, middle}, {0, first}, {0, first}}) {
        ASSERT_TRUE(source.lastStep.usable());
        TagStepHandler handler = std::move(source.lastStep);
        const std::size_t before = source.opened.size();
        handler(step.direction);
        if (source.opened.size() == before) source.lastStep = std::move(handler);
        EXPECT_EQ(source.opened.back().first, step.shown) << step.direction;
    }
    // The list gone, a step does nothing.
    TagStepHandler handler = std::move(source.lastStep);
    source.panel = nullptr;
    panel.reset();
    EXPECT_FALSE(handler.usable());
}

TEST_F(TagListPanelTest, CheckBoxesCountAndBoxTicksFollowTheSelection) {
    const EntityHandle a = source.add(1, 1.0f);
    const EntityHandle b = source.add(1, 3.0f);
    const EntityHandle pass = source.add(2, 5.0f);
    openWithLayout();
    EXPECT_EQ(panel->selectionText(), "") << "no selection: the count is hidden";
    EXPECT_EQ(panel->boxChecked(tagUuid(1)), Optional<bool>(false));

    panel->onCellCheckChanged(a, true);
    EXPECT_EQ(source.selected, std::vector<EntityHandle>{a});
    EXPECT_EQ(panel->cellChecked(a), Optional<bool>(true));
    EXPECT_EQ(panel->selectionText(), "1 item selected [0:02]");
    EXPECT_EQ(panel->boxChecked(tagUuid(1)), Optional<bool>(false)) << "one of two";

    // The timeline selects b: its check box, the count and the box's tick follow.
    source.setInstanceSelected(b, true);
    EXPECT_EQ(panel->cellChecked(b), Optional<bool>(true));
    EXPECT_EQ(panel->selectionText(), "2 items selected [0:04]");
    EXPECT_EQ(panel->boxChecked(tagUuid(1)), Optional<bool>(true));
    EXPECT_EQ(panel->boxChecked(tagUuid(2)), Optional<bool>(false));

    // Hidden by a filter, b still counts and keeps tag 1's box ticked; unticking the box asks
    // for all of the tag, forced.
    panel->addFilterEntity(PlayerID{7});
    panel->removeFilterEntity(PlayerID{7});
    panel->onTagBoxCheckChanged(tagUuid(1), false);
    EXPECT_EQ(source.tagSelections.back(), (FakeSource::TagSelection{1, false, true}));

    // The box menu: only the right button; its entry selects all of the tag in toggle mode.
    EXPECT_FALSE(panel->openTagBoxMenu(TagID{1}, 1));
    panel->onTagBoxMenuChosen(TagID{2}, 1);
    EXPECT_EQ(source.tagSelections.back(), (FakeSource::TagSelection{2, true, false}));

    // The chronological list shows selection in the cells' background.
    panel->setSortMode(TagListSortMode::chronologically);
    EXPECT_FLOAT_EQ(panel->cellAlpha(a).value_or(-1), 0.3f);
    EXPECT_FLOAT_EQ(panel->cellAlpha(pass).value_or(-1), 0.125f);
    source.setInstanceSelected(a, false);
    EXPECT_FLOAT_EQ(panel->cellAlpha(a).value_or(-1), 0.125f);
    EXPECT_EQ(panel->cellChecked(a), Optional<bool>(false));
}

TEST_F(TagListPanelTest, TagGroupsAreSectionsOfTheirTagsBoxes) {
    const EntityHandle shot = source.add(1, 1.0f);
    const EntityHandle pass = source.add(2, 2.0f);
    source.add(2, 0.5f);
    // Attack holds both tags, Defence holds Pass again and an unknown tag; Empty has no events.
    source.groups = {{"Attack", {tagUuid(2), tagUuid(1)}}, {"Defence", {tagUuid(2), tagUuid(9)}}, {"Empty", {}}};
    openWithLayout();
    panel->setSortMode(TagListSortMode::byTagGroup);
    EXPECT_EQ(panel->sectionTitles(), std::vector<std::string>{"Attack"}) << "sections with something to show";
    EXPECT_EQ(panel->boxCount(), 2u);
    EXPECT_EQ(panel->cellCount(), 3u);
    // Inside a section the boxes follow the tag order, the cells the start.
    const std::vector<EntityHandle> listed = panel->listedInstances();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed.front(), shot);
    EXPECT_EQ(listed.back(), pass);
    // Box checks work there too.
    source.setInstanceSelected(shot, true);
    EXPECT_EQ(panel->boxChecked(tagUuid(1)), Optional<bool>(true));

    panel->setSortMode(TagListSortMode::byTagType);
    EXPECT_TRUE(panel->sectionTitles().empty());
}

TEST_F(TagListPanelTest, DraggingATagBoxRewritesTheTagOrder) {
    source.add(1, 1.0f);
    source.add(2, 2.0f);
    source.add(1, 3.0f);
    openWithLayout();
    EXPECT_EQ(panel->boxOrder(), (std::vector<Uuid>{tagUuid(1), tagUuid(2)}));
    EXPECT_EQ(panel->listedInstances().size(), 3u);

    // The user drops Pass's box on top.
    // The flow holding the tag boxes.
    gui::Widget* groupBoxes = nullptr;
    std::function<void(gui::Widget&)> find = [&](gui::Widget& widget) {
        if (widget.getType() == gui::WidgetType::GroupBox && !groupBoxes) groupBoxes = widget.parent.lock().get();
        for (const Shared<gui::Widget>& child : widget.children) find(*child);
    };
    find(*flow);
    ASSERT_NE(groupBoxes, nullptr);
    std::swap(groupBoxes->children[0], groupBoxes->children[1]);
    panel->applyReorder();
    EXPECT_EQ(source.doc.tagOrder, (std::vector<Uuid>{tagUuid(2), tagUuid(1)}));
    EXPECT_EQ(source.changes, 1) << "one undo step";
    EXPECT_EQ(source.orderChanges, 1) << "the timeline's rows follow";

    // Only the by-tag list re-orders.
    panel->setSortMode(TagListSortMode::chronologically);
    source.doc.tagOrder.clear();
    panel->applyReorder();
    EXPECT_TRUE(source.doc.tagOrder.empty());
    EXPECT_EQ(source.changes, 1);
}

}  // namespace
