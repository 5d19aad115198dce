// The location editor drawn into tagging_location_pitch.png (the pitch turned by a quarter turn
// with its half labels, a movement drawn as a line with the arrow marker at its end, the "arrow"
// shape highlighted) and tagging_location_goal.png (a defended shot as a yellow cross in the goal
// mouth, the box checked).

#include <gtest/gtest.h>

#include "cards/location/location_editor.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/controller_xy.h"
#include "main_window_picture.h"
#include "program/settings.h"
#include "visual/pitch/football_pitch.h"
#include "visual/pitch/pitch.h"
#include "workspace/tagging_document/location_frames.h"

namespace {

using guitest::Pixels;

constexpr int LocationPictureWidth = 420;
constexpr int LocationPictureHeight = 620;

template <class T>
void collectWidgets(const gui::Widget& widget, std::vector<Shared<T>>& out) {
    for (const Shared<gui::Widget>& child : widget.children) {
        if (Shared<T> typed = std::dynamic_pointer_cast<T>(child)) out.push_back(typed);
        collectWidgets(*child, out);
    }
}

class LocationEditorPicture : public guitest::MainWindowPicture {
protected:
    LocationEditorPicture() : MainWindowPicture(LocationPictureWidth, LocationPictureHeight) {}

    void SetUp() override {
        MainWindowPicture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        backdrop = gui::makeChild<guitest::DrawnWidget>(*root);
        backdrop->setRect({0, 0}, {LocationPictureWidth, LocationPictureHeight});
        backdrop->setBackgroundColor({0.16f, 0.35f, 0.2f, 1});
    }

    void TearDown() override {
        editor.reset();
        backdrop.reset();
        MainWindowPicture::TearDown();
    }

    void makeEditor(tagging_data::Location location) {
        LocationEditor::Params params;
        params.settings = &settings;
        params.parent = backdrop.get();
        params.pitch = visual::makeFootballPitch(false, {105.0f, 68.0f});
        // As the pitch creator shows a generated pitch: its outline drawn from the segments.
        params.pitch->setOutlineGenerationMode(visual::OutlineGenerationMode::fromMatchSegments);
        params.location = std::move(location);
        editor = std::make_unique<LocationEditor>(std::move(params));
    }
    template <class T>
    std::vector<Shared<T>> all() const {
        std::vector<Shared<T>> out;
        collectWidgets(*backdrop, out);
        return out;
    }

    Settings settings;
    Shared<guitest::DrawnWidget> backdrop;
    uniqptr<LocationEditor> editor;
};

TEST_F(LocationEditorPicture, TurnedPitchWithAMovement) {
    makeEditor(tagging_data::Location{
        tagging_data::PitchLocation{
            {0.35f, 0.7f}, GenericVec::Vec2<float>{1.15f, 0.3f}, tagging_data::LocationIcon::arrow},
        {}});
    const Pixels pixels = render(20);
    pixels.savePng("tagging_location_pitch.png");

    const Shared<gui::ControllerXY> pad = all<gui::ControllerXY>().at(0);
    EXPECT_GT(pad->dimensions.y, pad->dimensions.x) << "turned by a quarter turn";
    // Shapes follow the four mode buttons; "arrow" is the second shape.
    const std::vector<Shared<gui::Button>> buttons = all<gui::Button>();
    for (std::size_t i = 0; i < std::size(location_editor::ShapeOrder); ++i)
        EXPECT_EQ(buttons.at(4 + i)->isAccent(), location_editor::ShapeOrder[i] == tagging_data::LocationIcon::arrow);

    // The middle of the movement's line is drawn white.
    const tagging_data::PitchViewFrame frame{105.0f / 68.0f, false, false};
    const auto a = frame.viewFromFrame({0.35f, 0.7f});
    const auto b = frame.viewFromFrame({1.15f, 0.3f});
    const Vec2f origin = pad->getAbsolutePosition();
    const Vec2f middle = origin + Vec2f{(a.x + b.x) / 2 * pad->dimensions.x, (a.y + b.y) / 2 * pad->dimensions.y};
    const guitest::Rgba probe = pixels.at(static_cast<int>(middle.x), static_cast<int>(middle.y));
    EXPECT_GT(probe.r, 200);
    EXPECT_GT(probe.g, 200);
    EXPECT_GT(probe.b, 200);
}

TEST_F(LocationEditorPicture, DefendedShotInTheGoal) {
    makeEditor(tagging_data::Location{{}, tagging_data::GoalLocation{{0.3f, 0.45f}, true}});
    render(2);
    all<gui::Button>().at(1)->click();
    const Pixels pixels = render(20);
    pixels.savePng("tagging_location_goal.png");

    ASSERT_EQ(all<gui::CheckBox>().size(), 1u);
    EXPECT_TRUE(all<gui::CheckBox>()[0]->getState());
    const Shared<gui::ControllerXY> pad = all<gui::ControllerXY>().at(0);
    const auto spot = tagging_data::goalPictureFromFrame({0.3f, 0.45f});
    const Vec2f centre = pad->getAbsolutePosition() + Vec2f{spot.x, spot.y} * pad->dimensions.x;
    // Somewhere on the cross near its centre the tint is yellow: red and green high, blue low.
    bool yellow = false;
    for (int dy = -4; dy <= 4 && !yellow; ++dy)
        for (int dx = -4; dx <= 4 && !yellow; ++dx) {
            const guitest::Rgba c = pixels.at(static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy);
            yellow = c.r > 180 && c.g > 180 && c.b < 90;
        }
    EXPECT_TRUE(yellow);
}

}  // namespace
