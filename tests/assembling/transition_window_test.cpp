// The transition window: opening turns the transition on, the list holds the fade and the 31
// images with the choice highlighted, a choice switches mode and image, and "apply to the row"
// uses the row the strip had when the window opened.

#include <fstream>
#include <iterator>

#include "assembling/manager/track.h"
#include "assembling/strip/strip_color.h"
#include "assembling/strip/transition_window.h"
#include "assembling_test_support.h"
#include "cards/timeline/timeline.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/window.h"

namespace {

using assembling::StripTransition;

class TransitionWindow : public assembling_test::MontageFixture {
protected:
    void SetUp() override {
        const std::string path(assembling::TransitionWindowLayout);
        std::ifstream layout(std::string(test_paths::sourceDir()) + "/resources/" + path);
        resources[path] = std::string(std::istreambuf_iterator<char>(layout), {});
        MontageFixture::SetUp();
        manager->createColorStrip([&](Shared<assembling::Strip> made) { strip = std::move(made); });
        strip->track = manager->getOrCreateTrack(1);
        strip->placeEntityOnTrackRow();
    }
    void TearDown() override {
        holder.reset();
        strip.reset();
        MontageFixture::TearDown();
    }

    void open(StripTransition& transition) {
        holder = assembling::openTransitionWindow(
            watchers, *root, strip, transition, [this] { ++closes; }, [this] { ++changes; },
            [this](u32 row, const StripTransition& applied) {
                appliedRows.push_back(row);
                appliedName = applied.image_name;
            });
    }
    template <class T>
    void collect(gui::Widget& parent, std::vector<Shared<T>>& out) {
        for (const Shared<gui::Widget>& child : parent.children) {
            if (auto typed = std::dynamic_pointer_cast<T>(child)) out.push_back(typed);
            collect(*child, out);
        }
    }
    // The list's buttons: the flow that holds 32 of them.
    std::vector<Shared<gui::Button>> listButtons() {
        std::vector<Shared<gui::Flow>> flows;
        collect(*holder->window(), flows);
        for (const Shared<gui::Flow>& flow : flows) {
            std::vector<Shared<gui::Button>> buttons;
            for (const Shared<gui::Widget>& child : flow->children) {
                if (auto button = std::dynamic_pointer_cast<gui::Button>(child)) buttons.push_back(button);
            }
            if (buttons.size() > 8) return buttons;
        }
        return {};
    }
    static bool highlighted(const gui::Button& button) { return button.backgroundColor().x > 0.9f; }

    Shared<assembling::Strip> strip;
    Shared<assembling::TransitionWindowHolder> holder;
    WatcherMaster watchers;
    int closes = 0;
    int changes = 0;
    std::vector<u32> appliedRows;
    std::string appliedName;
};

TEST_F(TransitionWindow, OpeningEnablesTheTransitionAndTheListHoldsTheFadeAndEveryImage) {
    StripTransition& transition = strip->transition_in;
    transition.mode = static_cast<i32>(assembling::TransitionMode::fade);
    ASSERT_FALSE(transition.enabled);
    open(transition);
    EXPECT_TRUE(transition.enabled);
    std::vector<Shared<gui::CheckBox>> boxes;
    collect(*holder->window(), boxes);
    bool shownOn = false;
    for (const Shared<gui::CheckBox>& box : boxes) shownOn = shownOn || box->getState();
    EXPECT_TRUE(shownOn) << "the check box shows it enabled";

    std::vector<Shared<gui::Button>> buttons = listButtons();
    ASSERT_EQ(buttons.size(), 32u);
    EXPECT_TRUE(highlighted(*buttons[0])) << "the fade is the edited kind";
    EXPECT_FALSE(highlighted(*buttons[20]));

    // "wave3" is the 20th image: the mode and the name follow, the highlight moves.
    buttons[1 + 19]->click();
    root->tick();
    EXPECT_EQ(transition.mode, static_cast<i32>(assembling::TransitionMode::image));
    EXPECT_EQ(transition.image_name, "wave3");
    EXPECT_EQ(changes, 1);
    buttons = listButtons();
    ASSERT_EQ(buttons.size(), 32u);
    EXPECT_FALSE(highlighted(*buttons[0]));
    EXPECT_TRUE(highlighted(*buttons[20]));

    // Back to the fade: the image name stays for a later switch back.
    buttons[0]->click();
    root->tick();
    EXPECT_EQ(transition.mode, static_cast<i32>(assembling::TransitionMode::fade));
    EXPECT_EQ(transition.image_name, "wave3");
    EXPECT_EQ(changes, 2);
}

TEST_F(TransitionWindow, ApplyToTheRowUsesTheRowAtOpening) {
    open(strip->transition_out);
    manager->timeline().setEntityRow(strip->timelineEntity(), 2, false);
    std::vector<Shared<gui::Button>> buttons;
    collect(*holder->window(), buttons);
    Shared<gui::Button> apply;
    for (const Shared<gui::Button>& button : buttons) {
        if (button->dimensions == Vec2f{180.0f, 24.0f}) apply = button;
    }
    ASSERT_TRUE(apply);
    apply->click();
    root->tick();
    EXPECT_EQ(appliedRows, (std::vector<u32>{1}));
    EXPECT_EQ(closes, 1) << "the opener refreshes its button";
    EXPECT_TRUE(holder->window()) << "the window stays open";

    Shared<gui::Window> window = holder->window();
    holder.reset();
    EXPECT_TRUE(window->parent.expired() || window->parent.lock()->children.empty() ||
                std::find(root->children.begin(), root->children.end(), window) == root->children.end())
        << "releasing the holder takes the window away";
}

}  // namespace
