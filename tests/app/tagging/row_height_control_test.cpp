// The timeline's row height control on a headless root: the stored height read (and brought
// into 8..38), the slider and label that show it, drags that size the rows at once, and the
// setting written once when a drag ends.

#include <gtest/gtest.h>

#include "cards/timeline/timeline_test_support.h"
#include "categories/tagging/row_height_control.h"
#include "gui/support/synthetic_events.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/slider.h"
#include "gui/widgets/text.h"

namespace {

using namespace categories::tagging;

class RowHeightControl : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        host = std::make_unique<timeline_test::FakeHost>(*root);
        timeline = std::make_unique<Timeline>(*host, TimelineOptions{}, [] { return i64{0}; });
    }
    void TearDown() override {
        flow.reset();
        timeline.reset();
        host.reset();
    }
    // The control in a fresh flow, with the stored height given.
    void build(float stored) {
        if (flow) flow->removeFromParent();
        flow = gui::makeChild<gui::Flow>(*root);
        flow->setPosition({100, 100});
        settings.tagging_editor_row_height = stored;
        settings.modified = false;
        buildRowHeightControl({settings, *timeline, *flow, [this] { ++changes; }});
        frame();
    }
    gui::Text& label() { return static_cast<gui::Text&>(*flow->children.at(0)); }
    gui::Slider& slider() { return static_cast<gui::Slider&>(*flow->children.at(1)); }

    uniqptr<timeline_test::FakeHost> host;
    uniqptr<Timeline> timeline;
    Shared<gui::Flow> flow;
    Settings settings;
    int changes = 0;
};

TEST_F(RowHeightControl, ValuesAndHeights) {
    struct Case {
        float value;
        float height;
    };
    // The top (1) gives 8 px, the bottom (0) 38 px; heights in between are whole pixels.
    for (const Case& c :
         std::vector<Case>{{1.0f, 8.0f}, {0.0f, 38.0f}, {16.0f / 30.0f, 22.0f}, {0.5f, 23.0f}, {0.56f, 21.0f}}) {
        EXPECT_FLOAT_EQ(sliderValueToRowHeight(c.value), c.height) << c.value;
    }
    EXPECT_FLOAT_EQ(rowHeightToSliderValue(22.0f), 16.0f / 30.0f);
    EXPECT_FLOAT_EQ(clampedRowHeight(2.0f), 8.0f);
    EXPECT_FLOAT_EQ(clampedRowHeight(90.0f), 38.0f);
}

TEST_F(RowHeightControl, ShowsTheStoredHeightAndStoresOncePerDrag) {
    build(22.0f);
    EXPECT_EQ(label().getText(), "22px");
    EXPECT_NEAR(slider().getValue(), 16.0f / 30.0f, 1e-6);
    EXPECT_FLOAT_EQ(timeline->rowHeight(), 22.0f);

    // Out of range when stored: brought back when applied.
    build(90.0f);
    EXPECT_EQ(label().getText(), "38px");
    EXPECT_FLOAT_EQ(slider().getValue(), 0.0f);

    // A drag to the top sizes the rows at once; only the release stores the height.
    build(22.0f);
    const Vec2f centre = centreOf(slider());
    ASSERT_TRUE(press(centre));
    hover({centre.x, centre.y - 200});
    EXPECT_FLOAT_EQ(timeline->rowHeight(), 8.0f);
    EXPECT_EQ(label().getText(), "8px");
    EXPECT_GT(changes, 0);
    EXPECT_FLOAT_EQ(settings.tagging_editor_row_height, 22.0f);
    EXPECT_FALSE(settings.modified);
    release({centre.x, centre.y - 200});
    EXPECT_FLOAT_EQ(settings.tagging_editor_row_height, 8.0f);
    EXPECT_TRUE(settings.modified);

    drag(centreOf(slider()), {centre.x, centre.y + 200});
    EXPECT_FLOAT_EQ(timeline->rowHeight(), 38.0f);
    EXPECT_FLOAT_EQ(settings.tagging_editor_row_height, 38.0f);
}

}  // namespace
