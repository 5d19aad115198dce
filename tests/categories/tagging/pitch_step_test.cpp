// The tagging's pitch step on a headless root: a tagging with a pitch runs its continuation at
// once, one without opens one chooser (the last asked for wins), the left panel's chooser alone
// offers "EMPTY" and announces the change, and the place-holder's button starts the step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/visual/pitch_dropdown.h"
#include "cards/visual/select_pitch_popup.h"
#include "categories/tagging/tagging_pitch_step.h"
#include "gui/menus/dropdown_list.h"
#include "gui/menus/menu_test_support.h"
#include "gui/widgets/button.h"
#include "gui/widgets/window.h"
#include "support/file_text.h"
#include "support/test_paths.h"
#include "visual/pitch/pitch.h"
#include "workspace/tagging_document/tagging_data.h"

namespace {

using categories::tagging::TaggingPitchStep;

constexpr const char* Football = "football_105_68.json";
constexpr const char* Futsal = "futsal_40_20.json";

class PitchStepTest : public gui_test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        resources[categories::tagging::SelectPitchWizardLayout] = test_files::readText(
            std::string(test_paths::sourceDir()) + "/resources/" + categories::tagging::SelectPitchWizardLayout);
        step = std::make_unique<TaggingPitchStep>(*root, nullptr, tagging);
    }
    void TearDown() override {
        step.reset();
        MenuFixture::TearDown();
    }

    // A continuation that records the aspect ratio of each pitch it gets, under a name.
    TaggingPitchStep::Continuation record(std::string name) {
        return [this, name](Shared<visual::Pitch> pitch) { runs.push_back(name + (pitch ? "" : " without pitch")); };
    }
    std::vector<std::string> dropdownKeys() const {
        std::vector<std::string> keys;
        for (const auto& item : step->chooser()->dropdown().items()) keys.push_back(item.key);
        return keys;
    }
    int openWindows() const {
        int count = 0;
        for (const Shared<gui::Widget>& child : root->children)
            if (std::dynamic_pointer_cast<gui::Window>(child)) ++count;
        return count;
    }

    db::TaggingData tagging;
    uniqptr<TaggingPitchStep> step;
    WatcherMaster owner;
    std::vector<std::string> runs;
    int announced = 0;
};

TEST_F(PitchStepTest, WithAPitchTheContinuationRunsBeforeTheStepReturns) {
    visual::PitchRef ref;
    ref.filename = "futsal_40_20.json";
    tagging.pitch = std::make_shared<const visual::PitchRef>(ref);
    step->withPitch(owner, [this](Shared<visual::Pitch> pitch) {
        ASSERT_TRUE(pitch);
        EXPECT_FLOAT_EQ(pitch->aspectRatio(), 2.0f);
        runs.push_back("now");
    });
    EXPECT_EQ(runs, std::vector<std::string>{"now"});
    EXPECT_EQ(step->chooser(), nullptr);

    const Shared<gui_test::TestWidget> parent = add(*root, {}, {300.0f, 200.0f});
    step->addSelectPitchWizard(owner, parent, record("wizard"));
    EXPECT_TRUE(parent->children.empty()) << "no place-holder with a pitch";
    EXPECT_EQ(runs.back(), "wizard");
}

TEST_F(PitchStepTest, TwoStepsLeaveOneChooserAndOnlyTheSecondContinues) {
    step->onPitchChanged.subscribe(owner, [this] { ++announced; });
    step->withPitch(owner, record("first"));
    step->withPitch(owner, record("second"));
    settle();
    ASSERT_NE(step->chooser(), nullptr);
    EXPECT_EQ(openWindows(), 1);
    const std::vector<std::string> keys = dropdownKeys();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), visual::EmptyPitchKey), 0) << "the step never offers EMPTY";

    // Picked in the dropdown, as the user does.
    step->chooser()->dropdown().select(Football, true, true);
    runPosted();
    EXPECT_EQ(runs, std::vector<std::string>{"second"});
    ASSERT_TRUE(tagging.pitch);
    EXPECT_EQ(tagging.pitch->filename, Optional<std::string>("football_105_68.json"));
    EXPECT_EQ(step->chooser(), nullptr) << "the chooser goes with its choice";
    EXPECT_EQ(announced, 0) << "the step's choice is not announced";
    EXPECT_GT(tagging.changeCounter, 0u) << "the auto-save sees the new pitch";
}

TEST_F(PitchStepTest, ClosingTheChooserRunsNothingAndKeepsNoPitch) {
    step->withPitch(owner, record("never"));
    step->chooser()->close();
    EXPECT_EQ(step->chooser(), nullptr);
    EXPECT_TRUE(runs.empty());
    EXPECT_FALSE(tagging.pitch);

    // A caller gone before the chooser closes leaves it in the slot until the next one.
    {
        WatcherMaster gone;
        step->withPitch(gone, record("gone"));
    }
    step->chooser()->close();
    EXPECT_NE(step->chooser(), nullptr);
}

TEST_F(PitchStepTest, OnlyTheLeftPanelChooserOffersEmptyAndAnnouncesEveryChoice) {
    step->onPitchChanged.subscribe(owner, [this] { ++announced; });
    step->showPitchChooser();
    std::vector<std::string> keys = dropdownKeys();
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back(), visual::EmptyPitchKey);
    step->chooser()->choose(visual::PitchRef::fromText(Futsal));
    EXPECT_EQ(announced, 1);
    ASSERT_TRUE(step->pitch());
    EXPECT_FLOAT_EQ(step->pitch()->aspectRatio(), 2.0f);

    step->showPitchChooser();
    EXPECT_EQ(step->chooser()->dropdown().getSelectedKey(), Futsal) << "the current pitch is preselected";
    step->chooser()->chooseEmpty();
    EXPECT_EQ(announced, 2) << "EMPTY is announced too";
    EXPECT_FALSE(tagging.pitch);
    EXPECT_FALSE(step->pitch());
}

TEST_F(PitchStepTest, AnAnswerThatOpensAnotherChooserLeavesThatOneOpen) {
    step->onPitchChanged.subscribe(owner, [this] {
        if (++announced == 1) step->showPitchChooser();
    });
    step->showPitchChooser();
    step->chooser()->choose(visual::PitchRef::fromText(Futsal));
    settle();
    ASSERT_NE(step->chooser(), nullptr);
    EXPECT_EQ(openWindows(), 1);
    step->chooser()->choose(visual::PitchRef::fromText(Football));
    EXPECT_EQ(step->chooser(), nullptr);
    EXPECT_EQ(announced, 2);
}

TEST_F(PitchStepTest, ThePlaceHolderButtonStartsTheStep) {
    const Shared<gui_test::TestWidget> parent = add(*root, {}, {300.0f, 200.0f});
    step->addSelectPitchWizard(owner, parent, record("wizard"));
    std::vector<Shared<gui::Button>> buttons;
    for (const Shared<gui::Widget>& child : parent->children)
        for (const Shared<gui::Widget>& inner : child->children)
            if (auto button = std::dynamic_pointer_cast<gui::Button>(inner)) buttons.push_back(button);
    ASSERT_EQ(buttons.size(), 1u);
    buttons[0]->click();
    runPosted();
    ASSERT_NE(step->chooser(), nullptr);
    step->chooser()->choose(visual::PitchRef::fromText(Football));
    EXPECT_EQ(runs, std::vector<std::string>{"wizard"});

    // Once the pitch is set, another click continues at once.
    buttons[0]->click();
    runPosted();
    EXPECT_EQ(step->chooser(), nullptr);
    EXPECT_EQ(runs.size(), 2u);
}

}  // namespace
