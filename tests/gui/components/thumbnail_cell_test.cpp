// Thumbnail cells: the spinner while the picture is fetched, directory and live cells, the
// duration badge and clicks; the loading placeholder of a flow and the "new" badge.

#include <gtest/gtest.h>

#include "gui/components/loading_stand_in.h"
#include "gui/components/thumbnail_cell.h"
#include "gui/support/synthetic_events.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/text.h"
#include "util/render/texture.h"

namespace {

using gui::ThumbnailCell;
using gui::ThumbnailCellParams;

class ThumbnailCellTest : public gui_test::SyntheticEvents {
protected:
    ThumbnailCellParams params(gui::Widget& parent, i32 kind) {
        ThumbnailCellParams p;
        p.parent = &parent;
        p.name = "Match 1";
        p.kind = kind;
        return p;
    }
    // The removal queue runs at the next tick.
    void settle() {
        tick();
        frame();
    }
    // A texture object standing for a fetched picture (nothing is drawn headless).
    Shared<Texture> picture = std::make_shared<Texture>();
};

TEST_F(ThumbnailCellTest, MediaCellShowsOneSpinnerUntilThePictureArrives) {
    auto grid = gui::makeChild<gui::Flow>(*root);
    ThumbnailCell cell = ThumbnailCell::build(params(*grid, gui::ThumbnailMedia));
    ASSERT_TRUE(cell.loadingBox);
    EXPECT_EQ(cell.loading->dimensions, (Vec2f{48, 48}));
    EXPECT_TRUE(cell.loading->isAnimating());
    EXPECT_EQ(cell.frame->dimensions, (Vec2f{140, 80}));
    EXPECT_EQ(cell.picture->position, (Vec2f{2, 2}));
    EXPECT_EQ(cell.picture->dimensions, (Vec2f{136, 76}));

    cell.setPicture(nullptr, {1, 1, 1});
    EXPECT_EQ(cell.frame->children.size(), 2u) << "picture and one spinner";

    cell.setPicture(picture, {0.5f, 0.25f, 1});
    EXPECT_FALSE(cell.loadingBox);
    EXPECT_EQ(cell.picture->getTexture(), picture);
    EXPECT_EQ(cell.picture->getColor(), (Vec4f{0.5f, 0.25f, 1, 1}));
    settle();
    EXPECT_EQ(cell.frame->children.size(), 1u) << "the spinner left the tree";
}

TEST_F(ThumbnailCellTest, DirectoryAndLiveCells) {
    auto grid = gui::makeChild<gui::Flow>(*root);
    ThumbnailCell directory = ThumbnailCell::build(params(*grid, gui::ThumbnailDirectory));
    // Headless there is no texture cache, so the directory picture is empty: the spinner shows.
    EXPECT_EQ(directory.frame->getColor(), (Vec4f{0, 0, 0, 0}));

    ThumbnailCellParams live = params(*grid, gui::ThumbnailMedia);
    live.live = true;
    live.picture = picture;
    ThumbnailCell liveCell = ThumbnailCell::build(live);
    EXPECT_FALSE(liveCell.loadingBox);
    ASSERT_EQ(liveCell.picture->children.size(), 1u);
    EXPECT_EQ(liveCell.picture->children[0]->position, (Vec2f{8, 8}));
    EXPECT_EQ(liveCell.picture->children[0]->dimensions, (Vec2f{24, 24}));
}

TEST_F(ThumbnailCellTest, DurationBadge) {
    EXPECT_EQ(gui::formatCellDuration(75), "1:15");
    EXPECT_EQ(gui::formatCellDuration(3725), "62:05");
    EXPECT_EQ(gui::formatCellDuration(59), "0:59");

    auto grid = gui::makeChild<gui::Flow>(*root);
    ThumbnailCellParams p = params(*grid, gui::ThumbnailMedia);
    p.picture = picture;
    ThumbnailCell cell = ThumbnailCell::build(p);
    EXPECT_FALSE(cell.durationBox);
    cell.setDuration(0);
    EXPECT_TRUE(cell.picture->children.empty());
    cell.setDuration(75);
    ASSERT_TRUE(cell.durationText);
    EXPECT_EQ(cell.durationText->getText(), "1:15");
    cell.setDuration(59);
    settle();
    EXPECT_EQ(cell.picture->children.size(), 1u) << "one badge at a time";
    cell.setDuration(0);
    settle();
    EXPECT_TRUE(cell.picture->children.empty());
}

TEST_F(ThumbnailCellTest, ClicksReportTheButtonReleasedOverTheCell) {
    auto grid = gui::makeChild<gui::Flow>(*root);
    ThumbnailCellParams p = params(*grid, gui::ThumbnailMedia);
    p.picture = picture;
    ThumbnailCell cell = ThumbnailCell::build(p);
    WatcherMaster owner;
    std::vector<i32> clicks;
    cell.setOnClick(owner, [&](i32 button) { clicks.push_back(button); });
    frame();
    frame();
    const Vec2f inside = centreOf(*cell.frame);
    clickAt(inside, MouseButton::Right);
    runPosted();
    press(inside);
    hover({700, 500});
    release({700, 500});
    runPosted();
    EXPECT_EQ(clicks, (std::vector<i32>{3}));
}

TEST_F(ThumbnailCellTest, ShowLoadingKeepsOneSpinner) {
    auto flow = gui::makeChild<gui::Flow>(*root);
    gui::makeChild<gui::Text>(*flow);
    gui::Flow::showLoading(*flow, 32);
    gui::Flow::showLoading(*flow, 40);
    ASSERT_EQ(flow->children.size(), 1u);
    EXPECT_EQ(flow->children[0]->getType(), gui::WidgetType::Loading);
    EXPECT_EQ(flow->children[0]->dimensions, (Vec2f{40, 40}));
    EXPECT_EQ(flow->innerAlignHoriz(), gui::AlignHoriz::Center);
    EXPECT_EQ(flow->alignVert(), gui::AlignVert::Center);
}

TEST_F(ThumbnailCellTest, NewBadgeFollowsTheWidgetsWidth) {
    auto button = gui::makeChild<gui_test::ContainerWidget>(*root);
    button->setDimensions({200, 30});
    gui::Widget::addNewBadge(*button, "anything");
    ASSERT_EQ(button->children.size(), 2u) << "beside the content, not inside it";
    gui::Widget& badge = *button->children[1];
    frame();
    // No texture headless: a badge of no size, 2 inside the right edge and 2 below the top.
    EXPECT_EQ(badge.position, (Vec2f{198, 2}));
    button->setDimensions({300, 30});
    badge.markDirty();
    frame();
    EXPECT_EQ(badge.position, (Vec2f{298, 2}));
}

}  // namespace
