// The colour strip's settings panel: each edit lands in the strip and reaches the owner's change
// callback once.

#include <fstream>
#include <iterator>

#include "assembling/strip/strip_color.h"
#include "assembling/strip/strip_color_panel.h"
#include "assembling_test_support.h"
#include "cards/timeline/timeline.h"
#include "gui/color/color_selector.h"
#include "gui/components/animated_slider.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/drag.h"

namespace {

using assembling::StripColor;
using assembling_test::MontageFixture;

class CountingOwner final : public assembling::StripPanelOwner {
public:
    void markChanged() override { ++changes; }
    int changes = 0;
};

class ColourStripPanel : public MontageFixture {
protected:
    void SetUp() override {
        const std::string path = std::string(assembling::StripColorLayout);
        std::ifstream layout(std::string(test_paths::sourceDir()) + "/resources/" + path);
        resources[path] = std::string(std::istreambuf_iterator<char>(layout), {});
        MontageFixture::SetUp();
        panel = add(*root, {0, 0}, {320, 400});
        manager->createColorStrip(
            [&](Shared<assembling::Strip> made) { strip = std::static_pointer_cast<StripColor>(made); });
    }
    void TearDown() override {
        panel.reset();
        strip.reset();
        MontageFixture::TearDown();
    }

    template <class T>
    Shared<T> find(gui::Widget& parent) {
        for (const Shared<gui::Widget>& child : parent.children) {
            if (auto typed = std::dynamic_pointer_cast<T>(child)) return typed;
            if (auto inner = find<T>(*child)) return inner;
        }
        return nullptr;
    }

    Shared<gui_test::TestWidget> panel;
    Shared<StripColor> strip;
    CountingOwner owner;
    WatcherMaster watchers;
};

TEST_F(ColourStripPanel, ColourAndOpacityGoIntoTheStripAndTheOwnerHearsOncePerChange) {
    gui::AnimatedSliderOptions options;
    bool done = false;
    strip->setColor({0.2f, 0.3f, 0.4f});
    // (The layout tests of app_tests load the shipped file with the program's fonts.)
    strip->createSettingsPanel(watchers, *panel, owner, options, [&] { done = true; });
    EXPECT_TRUE(done);
    Shared<gui::ColorSelector> selector = find<gui::ColorSelector>(*panel);
    ASSERT_TRUE(selector);
    EXPECT_EQ(selector->getColor(), (Vec3f{0.2f, 0.3f, 0.4f})) << "the selector shows the strip's colour";

    selector->setColor({1.0f, 0.5f, 0.0f}, true);
    EXPECT_EQ(strip->color(), (Vec3f{1.0f, 0.5f, 0.0f}));
    EXPECT_EQ(strip->timelineEntity()->color, (Vec3f{1.0f, 0.5f, 0.0f}));
    EXPECT_EQ(owner.changes, 1);

    Shared<gui::Drag> opacity = find<gui::Drag>(*panel);
    ASSERT_TRUE(opacity) << "the opacity row";
    EXPECT_FLOAT_EQ(opacity->getValue(), 1.0f);
    EXPECT_FLOAT_EQ(opacity->step(), 0.05f);
    opacity->setValue(0.4f, true);
    EXPECT_FLOAT_EQ(strip->opacity().value(), 0.4f);
    EXPECT_EQ(owner.changes, 2);
    opacity->setValue(3.0f, true);
    EXPECT_FLOAT_EQ(strip->opacity().value(), 1.0f) << "within the opacity's limits";
    EXPECT_EQ(owner.changes, 3);
}

}  // namespace
