// What each cell of the tag list shows besides its time: a marker per label of the stored label
// order (bright when carried, in the label's colour), which a click toggles as one undo step;
// the comment mark; the event's description as its tooltip; the tag's colour on boxes and
// chronological plates and the group's colour on section headers.

#include <gtest/gtest.h>

#include "cards/export3/tagging_event_hint.h"
#include "categories/tagging/tag_list_panel.h"
#include "gui/menus/menu_test_support.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "gui/widgets/tooltip.h"
#include "tag_list_test_source.h"

namespace {

using categories::tagging::TagListPanel;
using categories::tagging::TagListSortMode;
using tagging_data::EntityHandle;
using taglisttest::FakeSource;
using taglisttest::labelUuid;
using taglisttest::tagUuid;

constexpr TagListSortMode AllModes[] = {TagListSortMode::byTagType, TagListSortMode::byTagGroup,
                                        TagListSortMode::chronologically};

std::string modeName(TagListSortMode mode) { return std::string(categories::tagging::tagListSortTabName(mode)); }

class TagListMarksTest : public gui_test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Three labels in the stored order; the third is unknown to the workspace.
        source.order = {
            {labelUuid(1), LabelIcon::smile}, {labelUuid(2), LabelIcon::heart}, {labelUuid(3), LabelIcon::star}};
        source.labelColors = {{labelUuid(1), {0.1f, 0.8f, 0.3f}}, {labelUuid(2), {0.9f, 0.5f, 0.1f}}};
        source.groups = {{"Attack", {tagUuid(1), tagUuid(2)}, {0.6f, 0.2f, 0.8f}}};
    }
    void TearDown() override {
        source.panel = nullptr;
        panel.reset();
        flow.reset();
        MenuFixture::TearDown();
    }
    // A new list on a new flow (a list takes its flow away when it goes).
    void open(TagListSortMode mode) {
        panel.reset();
        flow = gui::makeChild<gui::Flow>(*root);
        flow->setDimensions({360, 800});
        panel = std::make_unique<TagListPanel>(source);
        source.panel = panel.get();
        panel->showIn(flow);
        panel->setSortMode(mode);
        panel->markDirty();
        panel->refresh({});
    }
    // The markers' alphas, in order.
    std::vector<float> alphas(EntityHandle handle) {
        std::vector<float> seen;
        for (const TagListPanel::MarkerLook& marker : panel->cellMarkers(handle)) seen.push_back(marker.color.w);
        return seen;
    }
    // Every text under the widget that shows something, depth first.
    static void texts(const gui::Widget& widget, std::vector<std::string>& out) {
        if (auto* text = dynamic_cast<gui::Text*>(const_cast<gui::Widget*>(&widget))) {
            if (!text->getText().empty()) out.emplace_back(text->getText());
        }
        for (const Shared<gui::Widget>& child : widget.children) texts(*child, out);
    }

    FakeSource source;
    Shared<gui::Flow> flow;
    uniqptr<TagListPanel> panel;
};

TEST_F(TagListMarksTest, EveryCellHasOneMarkerPerLabelInTheStoredOrder) {
    tagging_data::TagEntity carrying;
    carrying.tag = tagUuid(1);
    carrying.timeStart = 1.0f;
    carrying.timeEnd = 3.0f;
    carrying.setLabel({labelUuid(3), "x"});
    carrying.setLabel({labelUuid(1), {}});
    const EntityHandle a = source.doc.addEntity(carrying);
    const EntityHandle b = source.add(2, 5.0f);
    for (TagListSortMode mode : AllModes) {
        SCOPED_TRACE(modeName(mode));
        open(mode);
        const std::vector<TagListPanel::MarkerLook> markers = panel->cellMarkers(a);
        ASSERT_EQ(markers.size(), 3u);
        EXPECT_EQ(markers[0].label, labelUuid(1));
        EXPECT_EQ(markers[1].label, labelUuid(2));
        EXPECT_EQ(markers[2].label, labelUuid(3));
        EXPECT_EQ(alphas(a), (std::vector<float>{1.0f, 0.25f, 1.0f})) << "carried bright, others faint";
        EXPECT_EQ(alphas(b), (std::vector<float>{0.25f, 0.25f, 0.25f}));
        // In the label's colour; white for the label the cache does not know.
        EXPECT_EQ((Vec3f{markers[0].color.x, markers[0].color.y, markers[0].color.z}), (Vec3f{0.1f, 0.8f, 0.3f}));
        EXPECT_EQ((Vec3f{markers[1].color.x, markers[1].color.y, markers[1].color.z}), (Vec3f{0.9f, 0.5f, 0.1f}));
        EXPECT_EQ((Vec3f{markers[2].color.x, markers[2].color.y, markers[2].color.z}), (Vec3f{1.0f, 1.0f, 1.0f}));
        for (const TagListPanel::MarkerLook& marker : markers) {
            EXPECT_NE(marker.button->iconTexture(), nullptr);
            EXPECT_FLOAT_EQ(marker.button->iconScale(), 0.6f);
            EXPECT_EQ(marker.button->dimensions, (Vec2f{20.0f, 20.0f}));
        }
        // At the cell's right end.
        frame();
        const Shared<gui::Button> cell = panel->cellButton(a);
        const Vec2f last = markers[2].button->getAbsolutePosition();
        EXPECT_NEAR(last.x + 20.0f, cell->getAbsolutePosition().x + cell->dimensions.x, 1.0f);
    }
}

TEST_F(TagListMarksTest, AMarkerClickTogglesItsLabelAsOneUndoStep) {
    for (TagListSortMode mode : AllModes) {
        SCOPED_TRACE(modeName(mode));
        std::vector<EntityHandle> previous;
        source.doc.entities.forEach(
            [&](EntityHandle handle, const tagging_data::TagEntity&) { previous.push_back(handle); });
        source.doc.removeEntities(previous);
        source.changes = 0;
        source.snapshots.clear();
        source.changed.clear();
        const EntityHandle a = source.add(1, 1.0f);
        const EntityHandle b = source.add(1, 4.0f);
        open(mode);
        const Shared<gui::Button> before = panel->cellButton(a);
        const std::vector<EntityHandle> listed = panel->listedInstances();

        // The user clicks the first marker of a's cell.
        click(*panel->cellMarkers(a).at(0).button);
        tick();
        const std::vector<tagging_data::LabelRef> added{{labelUuid(1), {}}};
        EXPECT_EQ(source.doc.entities.find(a)->labels, added) << "added with empty metadata";
        ASSERT_EQ(source.changes, 1) << "one undo point";
        EXPECT_TRUE(source.snapshots.back().front().labels.empty()) << "taken before the change";
        EXPECT_EQ(source.changed, std::vector<EntityHandle>{a});

        // The editor's next tick hands the changed event back.
        panel->refresh(source.changed);
        EXPECT_EQ(alphas(a), (std::vector<float>{1.0f, 0.25f, 0.25f}));
        if (mode == TagListSortMode::chronologically) {
            EXPECT_NE(panel->cellButton(a), before) << "rebuilt with its instance";
        } else {
            EXPECT_EQ(panel->cellButton(a), before) << "changed in place";
        }
        EXPECT_EQ(panel->listedInstances(), listed) << "in its place";
        EXPECT_EQ(panel->cellCount(), 2u);

        // Undo gives the labels as they were.
        source.doc.entities.find(a)->labels = source.snapshots.back().front().labels;
        EXPECT_TRUE(source.doc.entities.find(a)->labels.empty());

        // Every entry of a carried label goes at once.
        tagging_data::TagEntity* event = source.doc.entities.find(b);
        event->labels = {{labelUuid(2), "first"}, {labelUuid(1), {}}, {labelUuid(2), "again"}};
        panel->toggleInstanceLabel(b, labelUuid(2));
        EXPECT_EQ(source.doc.entities.find(b)->labels, added);
        EXPECT_EQ(source.changes, 2);

        // A stale instance: nothing, no undo point.
        const EntityHandle removed[] = {b};
        source.doc.removeEntities(removed);
        panel->toggleInstanceLabel(b, labelUuid(1));
        EXPECT_EQ(source.changes, 2);
    }
}

TEST_F(TagListMarksTest, ALabelAddedElsewhereShowsAfterTheNextRefresh) {
    const EntityHandle a = source.add(1, 1.0f);
    for (TagListSortMode mode : AllModes) {
        SCOPED_TRACE(modeName(mode));
        open(mode);
        source.doc.entities.find(a)->labels.clear();
        panel->refresh(std::vector<EntityHandle>{a});
        EXPECT_EQ(alphas(a), (std::vector<float>{0.25f, 0.25f, 0.25f}));
        // The event menu's label picker adds the second label.
        source.doc.entities.find(a)->setLabel({labelUuid(2), {}});
        EXPECT_EQ(alphas(a), (std::vector<float>{0.25f, 0.25f, 0.25f})) << "not before the refresh";
        panel->refresh(std::vector<EntityHandle>{a});
        EXPECT_EQ(alphas(a), (std::vector<float>{0.25f, 1.0f, 0.25f}));
    }
}

TEST_F(TagListMarksTest, IconsAndColoursAreAskedOncePerIconAndLabel) {
    // The first label twice, with two icons; the third shares the second's icon.
    source.order = {{labelUuid(1), LabelIcon::smile},
                    {labelUuid(2), LabelIcon::heart},
                    {labelUuid(1), LabelIcon::star},
                    {labelUuid(3), LabelIcon::heart}};
    std::vector<EntityHandle> events;
    for (int i = 0; i < 6; ++i) events.push_back(source.add(static_cast<u8>(1 + i % 2), static_cast<float>(i)));
    open(TagListSortMode::byTagType);
    for (TagListSortMode mode : AllModes) {
        panel->setSortMode(mode);
        panel->refresh(events);
        panel->markDirty();
        panel->refresh({});
    }
    EXPECT_EQ(panel->cellMarkers(events[0]).size(), 4u);
    for (LabelIcon icon : {LabelIcon::smile, LabelIcon::heart, LabelIcon::star})
        EXPECT_EQ(source.textureAsks[std::string(labelIconPath(icon))], 1) << labelIconPath(icon);
    EXPECT_EQ(source.labelColorAsks, (std::map<Uuid, int>{{labelUuid(1), 1}, {labelUuid(2), 1}, {labelUuid(3), 1}}));
}

TEST_F(TagListMarksTest, TheCommentMarkAndTheDescription) {
    tagging_data::TagEntity commented;
    commented.tag = tagUuid(1);
    commented.timeStart = 2.0f;
    commented.timeEnd = 4.0f;
    commented.commentId = source.doc.addComment("Far post");
    commented.players = {tagUuid(9), tagUuid(8)};
    const EntityHandle a = source.doc.addEntity(commented);
    const EntityHandle b = source.add(1, 6.0f);
    source.team = " -Home- ";
    for (TagListSortMode mode : AllModes) {
        SCOPED_TRACE(modeName(mode));
        open(mode);
        std::vector<std::string> shown;
        texts(*panel->cellButton(a), shown);
        if (mode == TagListSortMode::chronologically) {
            EXPECT_TRUE(panel->cellShowsCommentMark(a));
            EXPECT_FALSE(panel->cellShowsCommentMark(b));
            // Time and player count, then the tag's name; no team in this list.
            EXPECT_EQ(shown, (std::vector<std::string>{"0:02 - 0:04 + 2", "Shot"}));
        } else {
            // The comment is the cell button's icon.
            EXPECT_NE(panel->cellButton(a)->iconTexture(), nullptr);
            EXPECT_FLOAT_EQ(panel->cellButton(a)->iconScale(), 0.9f);
            EXPECT_EQ(panel->cellButton(b)->iconTexture(), nullptr);
            EXPECT_EQ(shown, (std::vector<std::string>{"0:02 - 0:04 -Home-  + 2"}));
        }
        // The tooltip is the event's description (what it lays out is the picture test's).
        source.described.clear();
        panel->refresh(std::vector<EntityHandle>{a});
        EXPECT_NE(panel->cellButton(a)->tooltip(), nullptr);
        EXPECT_EQ(source.described, std::vector<float>{2.0f});
    }
    // The comment removed: the mark goes with the next refresh.
    source.doc.entities.find(a)->commentId.reset();
    panel->setSortMode(TagListSortMode::byTagType);
    panel->refresh(std::vector<EntityHandle>{a});
    EXPECT_EQ(panel->cellButton(a)->iconTexture(), nullptr);
}

TEST_F(TagListMarksTest, HeadersAndPlatesTakeTheirColours) {
    const EntityHandle shot = source.add(1, 1.0f);
    const EntityHandle pass = source.add(2, 3.0f);
    // Pass cannot be read: a white header icon, its cells black.
    source.tagColors.erase(tagUuid(2));
    open(TagListSortMode::byTagType);
    EXPECT_EQ(panel->boxIconTint(tagUuid(1)), Optional<Vec3f>(Vec3f{0.9f, 0.2f, 0.2f}));
    EXPECT_EQ(panel->boxIconTint(tagUuid(2)), Optional<Vec3f>(Vec3f{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(source.textureAsks["icons/tag_round.webp"], 2);
    EXPECT_EQ(panel->cellButton(shot)->backgroundColor(), (Vec4f{0.9f, 0.2f, 0.2f, 0.0f}));
    EXPECT_EQ(panel->cellButton(pass)->backgroundColor(), (Vec4f{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(panel->cellMarkers(shot).at(0).button->backgroundColor(), (Vec4f{0.9f, 0.2f, 0.2f, 0.0f}));

    panel->setSortMode(TagListSortMode::byTagGroup);
    EXPECT_EQ(panel->sectionIconTint(0), Optional<Vec3f>(Vec3f{0.6f, 0.2f, 0.8f}));
    EXPECT_EQ(source.textureAsks["icons/tag_group.webp"], 1);
    EXPECT_EQ(panel->boxIconTint(tagUuid(1)), Optional<Vec3f>(Vec3f{0.9f, 0.2f, 0.2f}));
}

TEST_F(TagListMarksTest, ChronologicalPlatesFollowTheTimelinesSelection) {
    const EntityHandle shot = source.add(1, 1.0f);
    const EntityHandle pass = source.add(2, 3.0f);
    source.selected = {pass};
    open(TagListSortMode::chronologically);
    EXPECT_EQ(panel->cellButton(shot)->backgroundColor(), (Vec4f{0.9f, 0.2f, 0.2f, 0.125f}));
    EXPECT_EQ(panel->cellButton(pass)->backgroundColor(), (Vec4f{0.2f, 0.4f, 0.9f, 0.3f}));
    // The timeline selects Shot and drops Pass.
    source.setInstanceSelected(shot, true);
    source.setInstanceSelected(pass, false);
    EXPECT_EQ(panel->cellButton(shot)->backgroundColor(), (Vec4f{0.9f, 0.2f, 0.2f, 0.3f}));
    EXPECT_EQ(panel->cellButton(pass)->backgroundColor(), (Vec4f{0.2f, 0.4f, 0.9f, 0.125f}));
    EXPECT_EQ(panel->cellChecked(shot), Optional<bool>(true));
    // A rebuilt plate keeps showing the selection.
    panel->refresh(std::vector<EntityHandle>{shot});
    EXPECT_EQ(panel->cellButton(shot)->backgroundColor(), (Vec4f{0.9f, 0.2f, 0.2f, 0.3f}));
}

}  // namespace
