// The track headers beside a timeline: which rows exist for a container's place and height, how
// they line up with the track area, what scrolling and added tracks replace, and that neither a
// destroyed tracks view nor a replaced timeline is reached afterwards.

#include "cards/timeline/tracks_view.h"
#include "gui/root.h"
#include "gui/widgets/rectangle.h"
#include "timeline_test_support.h"

namespace {

// Rows are 25 pixels high; the track area starts below the 32-pixel ruler.
class TracksViewTest : public timeline_test::TimelinePanelFixture {
protected:
    void SetUp() override {
        TimelinePanelFixture::SetUp();
        TimelineOptions options;
        options.rowHeight = 25;
        timeline = std::make_unique<Timeline>(*host, options, clock());
    }
    void TearDown() override {
        tracks.reset();
        timeline.reset();
        container.reset();
        TimelinePanelFixture::TearDown();
    }

    // A container whose top lies `offset` pixels below the track area's top.
    void place(float offset, float height) {
        container = add(*root, {900.0f, areaOrigin().y + offset}, {120.0f, height});
        tracks = std::make_unique<TracksView>(*container, *area, *timeline, [this](i32 row, gui::Widget& cell) {
            filled.push_back(row);
            gui::makeChild<gui_test::TestWidget>(cell);
        });
    }

    std::vector<i32> rowIndices() const {
        std::vector<i32> out;
        for (const auto& [index, widget] : tracks->rows()) out.push_back(index);
        return out;
    }

    std::unique_ptr<Timeline> timeline;
    Shared<gui_test::TestWidget> container;
    uniqptr<TracksView> tracks;
    std::vector<i32> filled;
};

TEST_F(TracksViewTest, TheContainersPlaceDecidesTheRowsAndTheyLineUpWithTheTracks) {
    struct Case {
        const char* what;
        float offset;
        float height;
        std::vector<i32> rows;
    };
    const Case cases[] = {
        {"a row height and more above: negative first row, creation from 0", -30.0f, 80.0f, {0, 1, 2}},
        {"less than a row above truncates to row 0", -10.0f, 40.0f, {0, 1}},
        {"wholly above the first row", -100.0f, 20.0f, {}},
        {"shorter than a row shows the row under its top", 30.0f, 10.0f, {1}},
        {"below the top", 60.0f, 100.0f, {2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        tracks.reset();
        filled.clear();
        place(c.offset, c.height);
        EXPECT_EQ(rowIndices(), c.rows) << c.what;
        EXPECT_EQ(filled, c.rows) << c.what;
        for (const auto& [index, row] : tracks->rows()) {
            ASSERT_TRUE(row);
            EXPECT_EQ(row->parent.lock().get(), container.get());
            EXPECT_FLOAT_EQ(row->position.y, 25.0f * index - c.offset) << c.what << " row " << index;
            EXPECT_FLOAT_EQ(row->dimensions.y, 25.0f);
            EXPECT_FLOAT_EQ(row->dimensions.x, 120.0f);
            auto* rect = dynamic_cast<gui::Rectangle*>(row.get());
            ASSERT_TRUE(rect);
            Vec4f dark = root->getColor("background_dark");
            EXPECT_FLOAT_EQ(rect->getColor().x, dark.x);
            EXPECT_FLOAT_EQ(rect->getColor().w, 1.0f);
        }
    }
    tracks.reset();
    EXPECT_TRUE(container->children.empty()) << "destruction takes every row out of the container";
}

TEST_F(TracksViewTest, ScrollingOneRowReplacesExactlyOneRow) {
    place(0.0f, 99.0f);
    ASSERT_EQ(rowIndices(), (std::vector<i32>{0, 1, 2, 3}));
    const auto before = tracks->rows();
    filled.clear();
    area->setVerticalOffset(true, -25.0f);
    EXPECT_EQ(rowIndices(), (std::vector<i32>{1, 2, 3, 4}));
    EXPECT_EQ(filled, (std::vector<i32>{4}));
    const auto after = tracks->rows();
    for (i32 i : {1, 2, 3}) {
        EXPECT_EQ(after.at(i), before.at(i)) << "row " << i << " keeps its widget";
        EXPECT_EQ(after.at(i)->children.size(), 1u) << "and its contents";
        EXPECT_FLOAT_EQ(after.at(i)->position.y, 25.0f * (i - 1));
    }
    EXPECT_EQ(container->children.size(), 4u);
    EXPECT_EQ(std::count(container->children.begin(), container->children.end(), before.at(0)), 0)
        << "the row that left is out of the container";
}

TEST_F(TracksViewTest, AnAddedTrackRefreshesOnlyAShownRow) {
    place(0.0f, 60.0f);
    ASSERT_EQ(rowIndices(), (std::vector<i32>{0, 1, 2}));
    const auto before = tracks->rows();
    filled.clear();
    timeline->ensureTrackCount(2);
    EXPECT_EQ(filled, (std::vector<i32>{0, 1}));
    EXPECT_NE(tracks->rows().at(0), before.at(0));
    EXPECT_EQ(tracks->rows().at(2), before.at(2));
    filled.clear();
    timeline->ensureTrackCount(3);
    timeline->ensureTrackCount(10);
    EXPECT_EQ(filled, (std::vector<i32>{2})) << "tracks beyond the shown rows change nothing";
}

// Run under the sanitizer preset: a freed tracks view or timeline would be reached here.
TEST_F(TracksViewTest, NeitherADestroyedViewNorAReplacedTimelineIsTouched) {
    place(0.0f, 60.0f);
    // A layout pass queues a rebuild; the view goes before the queue runs.
    container->markDirty();
    frame();
    tracks.reset();
    tick(2);
    container->markDirty();
    frame();
    tick(2);

    place(0.0f, 60.0f);
    TimelineOptions options;
    options.rowHeight = 50;
    auto replacement = std::make_unique<Timeline>(*host, options, clock());
    tracks->setTimeline(*replacement);
    timeline.reset();
    tracks->refresh();
    EXPECT_EQ(rowIndices(), (std::vector<i32>{0, 1}));
    EXPECT_FLOAT_EQ(tracks->rows().at(1)->dimensions.y, 50.0f);
    filled.clear();
    replacement->ensureTrackCount(1);
    EXPECT_EQ(filled, (std::vector<i32>{0})) << "added tracks come from the new timeline";
    tracks.reset();
    replacement.reset();
}

}  // namespace
