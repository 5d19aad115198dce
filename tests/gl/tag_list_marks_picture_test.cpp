// The tag list's cells as the analyst sees them, drawn into tag_list_marks.png: on the left the
// list by tag (two boxes in their tags' colours with their counts; the current Shot cell raised,
// carrying two of the three labels and a comment), on the right the chronological list of the
// same tagging (plates in the tags' colours, the selected one stronger).

#include <gtest/gtest.h>

#include "app/tagging/tag_list_test_source.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/group_box.h"
#include "gui/widgets/offscreen.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/text.h"
#include "gui/widgets/tooltip.h"
#include "main_window_picture.h"
#include "util/image/load.h"
#include "util/render/texture_cache.h"

namespace {

using categories::tagging::TagListPanel;
using categories::tagging::TagListSortMode;
using gltest::Rgba;
using guitest::Pixels;
using tagging_data::EntityHandle;
using taglisttest::FakeSource;
using taglisttest::labelUuid;
using taglisttest::tagUuid;

constexpr int MarksPictureWidth = 800;
constexpr int MarksPictureHeight = 300;

class TagListMarksPicture : public guitest::MainWindowPicture {
protected:
    TagListMarksPicture() : MainWindowPicture(MarksPictureWidth, MarksPictureHeight) {}

    void SetUp() override {
        MainWindowPicture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        scene = gui::makeChild<gui::Rectangle>(*root);
        scene->setRect({0, 0}, {MarksPictureWidth, MarksPictureHeight});
        scene->setRounded(false);
        scene->setColor({0.12f, 0.13f, 0.16f, 1});
        source.textures = [this](std::string_view path) {
            return root->textureCache()->get(ImageSource{std::string(path), false}, 1, false, 0);
        };
        source.order = {
            {labelUuid(1), LabelIcon::smile}, {labelUuid(2), LabelIcon::heart}, {labelUuid(3), LabelIcon::star}};
        source.labelColors = {
            {labelUuid(1), {0.2f, 0.9f, 0.3f}}, {labelUuid(2), {1.0f, 0.6f, 0.1f}}, {labelUuid(3), {0.3f, 0.8f, 1.0f}}};
    }
    void TearDown() override {
        byTag.reset();
        chronological.reset();
        scene.reset();
        MainWindowPicture::TearDown();
    }
    // A flow in an area of the side panel's kind: the boxes take its width.
    Shared<gui::Flow> column(float x, float width) {
        Shared<gui::Rectangle> area = gui::makeChild<gui::Rectangle>(*scene);
        area->setRect({x, 16.0f}, {width, MarksPictureHeight - 32.0f});
        area->setColor({0, 0, 0, 0});
        Shared<gui::Flow> flow = gui::makeChild<gui::Flow>(*area);
        flow->setDimensions({width, MarksPictureHeight - 32.0f});
        flow->setDirection(gui::FlowDirection::Down);
        flow->setSpacing(4.0f);
        return flow;
    }
    uniqptr<TagListPanel> open(const Shared<gui::Flow>& flow, TagListSortMode mode) {
        auto panel = std::make_unique<TagListPanel>(source, [this] { return clock; });
        panel->showIn(flow);
        panel->setSortMode(mode);
        panel->markDirty();
        panel->refresh({});
        return panel;
    }
    // The middle of a widget as drawn.
    static Rgba middleOf(const Pixels& pixels, const gui::Widget& widget) {
        const Vec2f at = widget.getAbsolutePosition() + widget.dimensions * 0.5f;
        return pixels.at(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    // How far a marker's icon leans to one channel over red, at its strongest: a carried label's
    // icon shows in its colour, a faint one barely differs from the plate.
    static int lean(const Pixels& pixels, const gui::Widget& widget, int channel) {
        const Vec2f at = widget.getAbsolutePosition();
        int best = -255;
        for (int y = static_cast<int>(at.y) + 3; y < static_cast<int>(at.y + widget.dimensions.y) - 3; ++y)
            for (int x = static_cast<int>(at.x) + 3; x < static_cast<int>(at.x + widget.dimensions.x) - 3; ++x) {
                const Rgba p = pixels.at(x, y);
                best = std::max(best, (channel == 1 ? p.g : p.b) - p.r);
            }
        return best;
    }

    Shared<gui::Rectangle> scene;
    FakeSource source;
    u64 clock = 1000;
    uniqptr<TagListPanel> byTag;
    uniqptr<TagListPanel> chronological;
};

TEST_F(TagListMarksPicture, TwoBoxesAMarkedCellAndTheChronologicalList) {
    tagging_data::TagEntity marked;
    marked.tag = tagUuid(1);
    marked.timeStart = 12.0f;
    marked.timeEnd = 17.0f;
    marked.commentId = source.doc.addComment("Top corner");
    marked.setLabel({labelUuid(1), {}});
    marked.setLabel({labelUuid(3), {}});
    const EntityHandle current = source.doc.addEntity(marked);
    const EntityHandle other = source.add(1, 41.0f);
    const EntityHandle pass = source.add(2, 25.0f);
    source.selected = {pass};

    byTag = open(column(16.0f, 400.0f), TagListSortMode::byTagType);
    chronological = open(column(440.0f, 344.0f), TagListSortMode::chronologically);
    source.panel = byTag.get();
    // A click makes the marked cell the current one.
    byTag->onCellClicked(current, 1);
    root->updateLayout();
    const Pixels pixels = render(20);
    pixels.savePng("tag_list_marks.png");

    EXPECT_EQ(byTag->boxTitle(tagUuid(1)), "Shot (2)");
    EXPECT_EQ(byTag->boxTitle(tagUuid(2)), "Pass (1)");
    // The current cell is raised in Shot's red.
    const Shared<gui::Button> cell = byTag->cellButton(current);
    ASSERT_NE(cell, nullptr);
    const Vec2f cellAt = cell->getAbsolutePosition();
    const Rgba plate = pixels.at(static_cast<int>(cellAt.x + cell->dimensions.x * 0.6f),
                                 static_cast<int>(cellAt.y + 4));
    EXPECT_GT(plate.r, plate.b + 40) << "a red plate";
    // Two of three markers bright: the green smile and the blue star stand out far more than on
    // the other Shot cell, which carries no label.
    const std::vector<TagListPanel::MarkerLook> markers = byTag->cellMarkers(current);
    const std::vector<TagListPanel::MarkerLook> plain = byTag->cellMarkers(other);
    ASSERT_EQ(markers.size(), 3u);
    ASSERT_EQ(plain.size(), 3u);
    EXPECT_GT(lean(pixels, *markers[0].button, 1), lean(pixels, *plain[0].button, 1) + 60);
    EXPECT_GT(lean(pixels, *markers[2].button, 2), lean(pixels, *plain[2].button, 2) + 60);
    EXPECT_FLOAT_EQ(markers[1].color.w, 0.25f);
    // The chronological plates: Pass selected (stronger) and Shot not.
    const Rgba passPlate = pixels.at(static_cast<int>(chronological->cellButton(pass)->getAbsolutePosition().x) + 200,
                                     static_cast<int>(chronological->cellButton(pass)->getAbsolutePosition().y) + 3);
    EXPECT_GT(passPlate.b, passPlate.r + 30) << "Pass's blue";
    const Rgba shotPlate = middleOf(pixels, *chronological->cellButton(current));
    EXPECT_GE(shotPlate.r, shotPlate.b) << "Shot's red";

    // Resting on the cell shows the event's description: the tag, then its two labels.
    gui::Tooltip* tooltip = cell->tooltip();
    ASSERT_NE(tooltip, nullptr);
    WatcherMaster scope;
    tooltip->show(*cell, scope);
    render(30);
    ASSERT_NE(tooltip->content(), nullptr);
    std::vector<std::string> rows;
    std::function<void(gui::Widget&)> walk = [&](gui::Widget& widget) {
        if (auto* text = dynamic_cast<gui::Text*>(&widget)) rows.emplace_back(text->getText());
        for (const Shared<gui::Widget>& child : widget.children) walk(*child);
    };
    walk(*tooltip->content());
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), "Shot");
    tooltip->hide();
}

}  // namespace
