// The location editor with its pitch and goal views on a headless root: the mapping of controller
// points onto the pitch frame in every orientation, movements, marker shapes, the goal mouth, the
// defended box, the view sizes, the view flags every editor of a program shares, the clear button
// and a broken layout.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "cards/location/location_editor.h"
#include "gui/components/goal_view.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/controller_xy.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "location_test_support.h"
#include "util/json/json.h"
#include "workspace/tagging_document/location_frames.h"

namespace {

using location_test::findAll;
using tagging_data::GoalLocation;
using tagging_data::Location;
using tagging_data::LocationIcon;
using tagging_data::PitchLocation;
using V2 = GenericVec::Vec2<float>;

constexpr float M = tagging_data::PitchViewMargin;

class LocationEditorTest : public location_test::EditorFixture {
protected:
    Shared<gui::ControllerXY> controller() { return findAll<gui::ControllerXY>(*panel).at(0); }
    // The picture holds the controller.
    Shared<gui::Widget> picture() { return controller()->parent.lock(); }
    // Shape buttons follow the four mode buttons; the clear button ends the row.
    Shared<gui::Button> shapeButton(LocationIcon icon) {
        for (std::size_t i = 0; i < std::size(location_editor::ShapeOrder); ++i)
            if (location_editor::ShapeOrder[i] == icon) return findAll<gui::Button>(*panel).at(4 + i);
        return nullptr;
    }
    Shared<gui::Button> clearButton() { return findAll<gui::Button>(*panel).back(); }
};

TEST(LocationEditorSizes, PitchAndGoalViewsFollowTheAvailableSpace) {
    const V2 horizontal = location_editor::pitchViewSize({300.0f, 200.0f}, 1.5f, true);
    EXPECT_FLOAT_EQ(horizontal.x, 252.0f);
    EXPECT_FLOAT_EQ(horizontal.y, 168.0f);
    const V2 turned = location_editor::pitchViewSize({300.0f, 200.0f}, 1.5f, false);
    EXPECT_FLOAT_EQ(turned.x, 160.0f) << "never below 160";
    EXPECT_FLOAT_EQ(turned.y, 240.0f);
    EXPECT_FLOAT_EQ(location_editor::goalViewSide({500.0f, 300.0f}), 210.0f);
    EXPECT_FLOAT_EQ(location_editor::goalViewSide({100.0f, 100.0f}), 160.0f);
}

TEST_F(LocationEditorTest, PressesMapOntoTheUprightPitchFrameInEveryOrientation) {
    struct Case {
        bool horizontal;
        bool flipped;
        Vec2f press;
        V2 stored;
    };
    for (const Case& c :
         {Case{true, false, {M, M}, {0.0f, 0.0f}}, Case{true, false, {1 - M, 1 - M}, {1.5f, 1.0f}},
          Case{true, false, {0.0f, 0.0f}, {-0.0833f, -0.0556f}}, Case{false, false, {1 - M, M}, {0.0f, 0.0f}},
          Case{false, false, {M, 1 - M}, {1.5f, 1.0f}}, Case{true, true, {1 - M, 1 - M}, {0.0f, 0.0f}},
          Case{false, true, {M, 1 - M}, {0.0f, 0.0f}}}) {
        panel->clearChildren();
        changes.clear();
        settings.location_editor_horizontal = c.horizontal;
        settings.locationFlipSide = c.flipped;
        uniqptr<LocationEditor> editor = makeEditor(*panel);
        controller()->pressAt(c.press);
        const auto where = ::testing::Message() << c.horizontal << c.flipped << " " << c.press.x << "," << c.press.y;
        ASSERT_TRUE(editor->location() && editor->location()->pitchView) << where;
        EXPECT_NEAR(editor->location()->pitchView->pos.x, c.stored.x, 1e-4f) << where;
        EXPECT_NEAR(editor->location()->pitchView->pos.y, c.stored.y, 1e-4f) << where;
        EXPECT_FALSE(editor->location()->pitchView->target) << where;
        EXPECT_FALSE(editor->location()->goalView) << where;
        ASSERT_EQ(changes.size(), 2u) << where;
        EXPECT_FALSE(changes[0]) << "the press is announced with the location as it was";
        EXPECT_EQ(changes[1], editor->location());
        // The view shows what the controller maps: a round trip through the frame.
        const tagging_data::PitchViewFrame frame{1.5f, c.horizontal, c.flipped};
        const V2 back = frame.viewFromFrame(editor->location()->pitchView->pos);
        EXPECT_NEAR(back.x, c.press.x, 1e-5f) << where;
        EXPECT_NEAR(back.y, c.press.y, 1e-5f) << where;
    }
}

TEST_F(LocationEditorTest, DraggingAwayMakesAMovementAndAPressDropsIt) {
    settings.location_editor_horizontal = true;
    uniqptr<LocationEditor> editor = makeEditor(*panel);
    const tagging_data::PitchViewFrame frame{1.5f, true, false};
    auto viewOf = [&](V2 p) {
        const V2 v = frame.viewFromFrame(p);
        return Vec2f{v.x, v.y};
    };
    const Shared<gui::ControllerXY> pad = controller();
    pad->pressAt(viewOf({0.5f, 0.5f}));
    pad->setValue(true, viewOf({0.51f, 0.5f}));
    EXPECT_FALSE(editor->location()->pitchView->target) << "0.01 is no movement";
    pad->setValue(true, viewOf({0.53f, 0.5f}));
    ASSERT_TRUE(editor->location()->pitchView->target);
    EXPECT_NEAR(editor->location()->pitchView->target->x, 0.53f, 1e-4f);
    pad->setValue(true, viewOf({0.505f, 0.5f}));
    EXPECT_NEAR(editor->location()->pitchView->target->x, 0.53f, 1e-4f) << "back near the point keeps the end";

    pad->pressAt(viewOf({1.0f, 0.25f}));
    EXPECT_FALSE(editor->location()->pitchView->target) << "a press after a drag drops the movement";
    EXPECT_NEAR(editor->location()->pitchView->pos.x, 1.0f, 1e-4f);
}

TEST_F(LocationEditorTest, AShapeOnAnEmptyLocationMakesAPitchPointAndHighlightsOnlyItself) {
    uniqptr<LocationEditor> editor = makeEditor(*panel);
    for (LocationIcon icon : location_editor::ShapeOrder) EXPECT_FALSE(shapeButton(icon)->isAccent());
    clickButton(*shapeButton(LocationIcon::arrow));
    ASSERT_TRUE(editor->location());
    EXPECT_EQ(*editor->location(), (Location{PitchLocation{{0.0f, 0.0f}, {}, LocationIcon::arrow}, {}}));
    for (LocationIcon icon : location_editor::ShapeOrder)
        EXPECT_EQ(shapeButton(icon)->isAccent(), icon == LocationIcon::arrow) << static_cast<int>(icon);
    ASSERT_EQ(changes.size(), 1u);

    // A location with only a goal part highlights no shape.
    panel->clearChildren();
    editor = makeEditor(*panel, Location{{}, GoalLocation{{0.5f, 0.5f}, false}});
    for (LocationIcon icon : location_editor::ShapeOrder) EXPECT_FALSE(shapeButton(icon)->isAccent());
}

TEST_F(LocationEditorTest, TheViewsSizeThemselvesFromThePanel) {
    settings.location_editor_horizontal = true;
    uniqptr<LocationEditor> editor = makeEditor(*panel);
    EXPECT_EQ(picture()->dimensions, (Vec2f{252.0f, 168.0f}));
    EXPECT_EQ(controller()->dimensions, (Vec2f{252.0f, 168.0f}));

    panel->setDimensions({500.0f, 300.0f});
    clickButton(*modeButton(*panel, 1));
    EXPECT_EQ(picture()->dimensions, (Vec2f{210.0f, 210.0f}));
    EXPECT_EQ(controller()->dimensions, (Vec2f{210.0f, 210.0f}));
}

TEST_F(LocationEditorTest, GoalClicksAreStoredUnclampedAndColouredByTarget) {
    uniqptr<LocationEditor> editor = makeEditor(*panel,
                                                Location{PitchLocation{{1.0f, 0.5f}, {}, LocationIcon::square}, {}});
    clickButton(*modeButton(*panel, 1));
    EXPECT_TRUE(modeButton(*panel, 1)->isAccent());
    EXPECT_FALSE(modeButton(*panel, 0)->isAccent());
    EXPECT_FALSE(modeButton(*panel, 2)->isEnabled());
    EXPECT_FALSE(modeButton(*panel, 3)->isEnabled());

    struct Case {
        Vec2f click;
        V2 stored;
        Vec4f colour;
    };
    for (const Case& c : {Case{{0.5f, 0.8575f}, {0.5f, 0.5f}, {0.2f, 1.0f, 0.2f, 1.0f}},
                          Case{{0.05f, 0.9f}, {-0.0597f, 0.6491f}, {1.0f, 0.2f, 0.2f, 1.0f}},
                          Case{{0.5f, 0.5f}, {0.5f, -0.7544f}, {1.0f, 0.2f, 0.2f, 1.0f}}}) {
        controller()->setValue(true, c.click);
        ASSERT_TRUE(editor->location()->goalView);
        const GoalLocation& goal = *editor->location()->goalView;
        EXPECT_NEAR(goal.pos.x, c.stored.x, 1e-4f);
        EXPECT_NEAR(goal.pos.y, c.stored.y, 1e-4f);
        EXPECT_EQ(gui::tagLocationMarkerColor({goal.pos.x, goal.pos.y, goal.defended}), c.colour);
    }
    ASSERT_TRUE(editor->location()->pitchView) << "a goal click keeps the pitch part";
    EXPECT_EQ(editor->location()->pitchView->icon, LocationIcon::square);
}

TEST_F(LocationEditorTest, CheckingDefendedMakesAGoalPartAndSetLocationLeavesTheBox) {
    uniqptr<LocationEditor> editor = makeEditor(*panel,
                                                Location{PitchLocation{{1.0f, 0.5f}, {}, LocationIcon::square}, {}});
    clickButton(*modeButton(*panel, 1));
    const Shared<gui::CheckBox> box = findAll<gui::CheckBox>(*panel).at(0);
    EXPECT_FALSE(box->getState());
    changes.clear();
    box->setState(true);
    runPosted();
    ASSERT_EQ(changes.size(), 1u);
    ASSERT_TRUE(editor->location()->goalView);
    EXPECT_EQ(*editor->location()->goalView, (GoalLocation{{0.0f, 0.0f}, true}));
    EXPECT_TRUE(editor->location()->pitchView);
    EXPECT_EQ(gui::tagLocationMarkerColor({0.0f, 0.0f, true}), (Vec4f{1.0f, 1.0f, 0.0f, 1.0f})) << "yellow";

    editor->setLocation({});
    runPosted();
    EXPECT_EQ(changes.size(), 1u) << "replacing the location tells nobody";
    EXPECT_TRUE(box->getState()) << "the box keeps what it showed";
    EXPECT_FALSE(editor->location());

    // A goal view opened on a defended shot shows the box checked without a change.
    panel->clearChildren();
    changes.clear();
    editor = makeEditor(*panel, Location{{}, GoalLocation{{0.5f, 0.5f}, true}});
    clickButton(*modeButton(*panel, 1));
    EXPECT_TRUE(findAll<gui::CheckBox>(*panel).at(0)->getState());
    EXPECT_TRUE(changes.empty());
}

TEST_F(LocationEditorTest, RotationIsASavedSettingAndTheSideIsNot) {
    uniqptr<LocationEditor> editor = makeEditor(*panel);
    EXPECT_GT(picture()->dimensions.y, picture()->dimensions.x) << "the first view is turned";
    EXPECT_FALSE(modeButton(*panel, 3)->isAccent());
    EXPECT_TRUE(modeButton(*panel, 0)->isAccent());

    clickButton(*modeButton(*panel, 2));
    EXPECT_TRUE(settings.location_editor_horizontal);
    EXPECT_GT(picture()->dimensions.x, picture()->dimensions.y);
    clickButton(*modeButton(*panel, 2));
    EXPECT_FALSE(settings.location_editor_horizontal);
    EXPECT_TRUE(settings.modified);

    settings.modified = false;
    clickButton(*modeButton(*panel, 3));
    EXPECT_TRUE(settings.locationFlipSide);
    EXPECT_TRUE(modeButton(*panel, 3)->isAccent());
    EXPECT_FALSE(settings.modified) << "the side is not a saved change";

    // A restart reads the settings from their stored form: the side is not in it.
    ojson::Object stored;
    settings.toJSON(stored);
    EXPECT_EQ(stored.write(false).find("flip"), std::string::npos);
    Settings restarted;
    restarted.fromJSON(stored);
    EXPECT_FALSE(restarted.locationFlipSide);
}

TEST_F(LocationEditorTest, EditorsOfOneProgramShareBothFlags) {
    const Shared<gui_test::TestWidget> other = add(*root, {0.0f, 300.0f}, {300.0f, 200.0f});
    uniqptr<LocationEditor> first = makeEditor(*panel);
    uniqptr<LocationEditor> second = makeEditor(*other);
    clickButton(*modeButton(*panel, 2));
    clickButton(*modeButton(*panel, 3));
    clickButton(*modeButton(*other, 0));
    const Shared<gui::Widget> otherPicture = findAll<gui::ControllerXY>(*other).at(0)->parent.lock();
    EXPECT_GT(otherPicture->dimensions.x, otherPicture->dimensions.y) << "the other editor's next view is horizontal";
    findAll<gui::ControllerXY>(*other).at(0)->pressAt({1 - M, 1 - M});
    ASSERT_TRUE(second->location());
    EXPECT_NEAR(second->location()->pitchView->pos.x, 0.0f, 1e-4f) << "and looks from the other side";
}

TEST_F(LocationEditorTest, TheHalfLabelsChangePlacesWhenLookingFromTheOtherSide) {
    struct Case {
        bool horizontal;
        bool flipped;
        // Where "I" sits, in fractions of the picture.
        Vec2f first;
    };
    for (const Case& c : {Case{true, false, {0.25f, 0.5f}}, Case{true, true, {0.75f, 0.5f}},
                          Case{false, false, {0.5f, 0.25f}}, Case{false, true, {0.5f, 0.75f}}}) {
        panel->clearChildren();
        settings.location_editor_horizontal = c.horizontal;
        settings.locationFlipSide = c.flipped;
        uniqptr<LocationEditor> editor = makeEditor(*panel);
        settle();
        const std::vector<Shared<gui::Text>> labels = findAll<gui::Text>(*picture());
        ASSERT_EQ(labels.size(), 2u);
        const Vec2f size = picture()->dimensions;
        const Vec2f firstCentre = labels[0]->position + labels[0]->dimensions * 0.5f;
        const Vec2f secondCentre = labels[1]->position + labels[1]->dimensions * 0.5f;
        EXPECT_NEAR(firstCentre.x, c.first.x * size.x, 0.5f) << c.horizontal << c.flipped;
        EXPECT_NEAR(firstCentre.y, c.first.y * size.y, 0.5f) << c.horizontal << c.flipped;
        EXPECT_NEAR(secondCentre.x, (1.0f - c.first.x) * size.x, 0.5f);
        EXPECT_NEAR(secondCentre.y, (1.0f - c.first.y) * size.y, 0.5f);
    }
}

TEST_F(LocationEditorTest, ClearAlwaysTellsTheOwner) {
    uniqptr<LocationEditor> editor = makeEditor(*panel);
    clickButton(*clearButton());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FALSE(changes[0]);

    editor->setLocation(Location{PitchLocation{}, GoalLocation{}});
    clickButton(*modeButton(*panel, 1));
    clickButton(*clearButton());
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_FALSE(changes[1]);
    EXPECT_FALSE(editor->location());
}

TEST_F(LocationEditorTest, ALayoutWithoutTheFlipButtonNamesIt) {
    resources[location_editor::EditorLayout] =
        R"(<layout><flow id="location_view_parent"/><button id="but_pitch_view"/><button id="but_goal_view"/>)"
        R"(<button id="but_rotate"/></layout>)";
    try {
        makeEditor(*panel);
        FAIL() << "the editor was built";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cannot fetch element but_flip_side");
    }
}

}  // namespace
