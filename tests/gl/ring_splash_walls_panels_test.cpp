// The settings panels of the ring, splash and walls visuals on the shipped layouts: controls start
// from the settings, a user change stores the value and then reports it, the dropdowns offer their
// entries (the ring's without the small circle), and a missing layout element or a panel not held
// by a shared pointer fails.

#include <gtest/gtest.h>

#include "gui/animation/animation_context.h"
#include "gui/color/color_selector.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/group_box.h"
#include "gui/widgets/offscreen.h"
#include "gui_render_fixture.h"
#include "util/localisation.h"
#include "visual/ring_settings.h"
#include "visual/splash_visual.h"
#include "visual/walls_visual.h"

namespace {

class RingSplashWallsPanels : public guitest::GuiRenderTest {
protected:
    void configureRoot(gui::RootConfig& config) override {
        ASSERT_TRUE(language.loadLanguage("en", false));
        config.localisation = &language;
    }
    void SetUp() override {
        GuiRenderTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        target = std::make_unique<Framebuffer>(*renderer);
        offscreen = makeOffscreen(*target, 320, 640);
        panel = gui::makeChild<guitest::DrawnWidget>(*offscreen);
        panel->setDimensions({320, 640});
    }
    void TearDown() override {
        panel.reset();
        offscreen.reset();
        target.reset();
        GuiRenderTest::TearDown();
    }
    void runPosted() { gui::runQueue(*root->getPhysicalWindow()->eventQueue()); }
    template <class T>
    T* find(gui::Widget& from, const std::function<bool(T&)>& match = {}) {
        for (const Shared<gui::Widget>& child : from.children) {
            if (auto typed = std::dynamic_pointer_cast<T>(child); typed && (!match || match(*typed)))
                return typed.get();
            if (T* deeper = find<T>(*child, match)) return deeper;
        }
        return nullptr;
    }

    std::unique_ptr<Framebuffer> target;
    Shared<gui::Offscreen> offscreen;
    Shared<guitest::DrawnWidget> panel;
    WatcherMaster watcher;
    Localisation language;
};

TEST_F(RingSplashWallsPanels, RingPanelOffersSixShapesAndReportsChanges) {
    gui::AnimationContext context;
    i32 offset = 0;
    visual::RingSettings settings(context, &offset);
    settings.shape = visual::RingShape::cross;
    int changes = 0, slides = 0;
    settings.buildSettingsPanel(
        watcher, *panel, [&] { ++slides; }, [&] { ++changes; });
    auto* dropdown = find<gui::DropdownList>(*panel);
    ASSERT_TRUE(dropdown);
    std::vector<std::string> keys;
    for (const auto& item : dropdown->items()) keys.push_back(item.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"circle", "square", "triangle", "cross", "check_mark", "question_mark"}));
    EXPECT_EQ(dropdown->getSelectedKey(), "cross");
    dropdown->select("square", true, true);
    runPosted();
    EXPECT_EQ(settings.shape, visual::RingShape::square);
    EXPECT_EQ(changes, 1);

    auto* glow = find<gui::CheckBox>(*panel, [](gui::CheckBox& box) { return box.getState(); });
    ASSERT_TRUE(glow);
    const int before = changes;
    glow->toggle();
    runPosted();
    EXPECT_EQ(changes, before + 1);
    EXPECT_FALSE(settings.primaryEnabled.value && settings.secondaryEnabled.value && settings.innerGlow.value);

    auto* fill = find<gui::GroupBox>(*panel);
    ASSERT_TRUE(fill && fill->checkBox());
    EXPECT_TRUE(fill->checkBox()->getState());
    fill->checkBox()->toggle();
    runPosted();
    EXPECT_FALSE(settings.fill.value);
}

TEST_F(RingSplashWallsPanels, WallsPanelSwitchesAndPicksAStyle) {
    visual::WallsSettings settings;
    int changes = 0;
    auto box = gui::makeChild<gui::GroupBox>(*panel);
    visual::WallsSettings::buildSettingsPanel(settings, watcher, *box, [&] { ++changes; });
    auto* dropdown = find<gui::DropdownList>(*box);
    ASSERT_TRUE(dropdown);
    ASSERT_EQ(dropdown->items().size(), 8u);
    EXPECT_EQ(dropdown->items()[2].key, "stripes");
    EXPECT_EQ(dropdown->getSelectedKey(), "fire");
    dropdown->select("electric", true, true);
    runPosted();
    EXPECT_EQ(settings.style, visual::WallStyle::electric);
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(box->checkBox());
    box->checkBox()->toggle();
    runPosted();
    EXPECT_TRUE(settings.enabled.value);
    EXPECT_EQ(changes, 2);
}

TEST_F(RingSplashWallsPanels, SplashPanelNeedsASharedPanel) {
    visual::SplashSettings settings;
    visual::SplashSettings::buildSettingsPanel(settings, watcher, *panel, {});
    EXPECT_TRUE(find<gui::Drag>(*panel));
    EXPECT_TRUE(find<gui::ColorSelector>(*panel));
    guitest::DrawnWidget loose(panel);
    EXPECT_THROW(visual::SplashSettings::buildSettingsPanel(settings, watcher, loose, {}), std::bad_weak_ptr);
}

// build/test-output/ring_splash_walls_panels.png: the three panels side by side.
TEST_F(RingSplashWallsPanels, ThePanelsSideBySide) {
    Framebuffer picture(*renderer);
    Shared<gui::Offscreen> sheet = makeOffscreen(picture, 1000, 640);
    sheet->setClearColor({0.13f, 0.14f, 0.17f, 1});
    Shared<gui::Flow> row = gui::makeChild<gui::Flow>(*sheet);
    row->setDirection(gui::FlowDirection::Right);
    row->setSpacing(24);
    row->setPosition({16, 16});
    const auto column = [&] {
        Shared<gui::Empty> area = gui::makeChild<gui::Empty>(*row);
        area->setDimensions({310, 600});
        return area;
    };
    gui::AnimationContext context;
    i32 offset = 0;
    visual::RingSettings ring(context, &offset);
    ring.shape = visual::RingShape::triangle;
    ring.buildSettingsPanel(watcher, *column(), {}, {});
    visual::SplashSettings splash;
    visual::SplashSettings::buildSettingsPanel(splash, watcher, *column(), {});
    visual::WallsSettings walls;
    walls.enabled.set(true);
    Shared<gui::Empty> wallsArea = column();
    auto box = gui::makeChild<gui::GroupBox>(*wallsArea);
    visual::WallsSettings::buildSettingsPanel(walls, watcher, *box, {});
    guitest::Pixels pixels;
    for (int i = 0; i < 3; ++i) pixels = renderOffscreen(*sheet, picture);
    pixels.savePng("ring_splash_walls_panels.png");
    auto* dropdown = find<gui::DropdownList>(*wallsArea);
    ASSERT_TRUE(dropdown);
    EXPECT_EQ(dropdown->getSelectedKey(), "fire");
}

}  // namespace
