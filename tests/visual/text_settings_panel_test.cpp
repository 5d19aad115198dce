// The text settings panel on the headless toolkit: each control writes its field, the outline
// slider maps 0..1 to 0..0.1, only layout edits move the revision, and the owner hears of every
// edit but not of the initial values.

#include <fstream>
#include <iterator>

#include "gui/color/color_selector.h"
#include "gui/layout/xml_layout.h"
#include "gui/support/synthetic_events.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/grid.h"
#include "gui/widgets/slider.h"
#include "support/test_paths.h"
#include "visual/text_appearance.h"
#include "visual/text_settings_panel.h"

namespace {

using visual::TextAppearance;

// The widgets are found by kind in layout order (the toolkit keeps no ids on widgets).
class TextSettingsPanel : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        const std::string path(visual::TextSettingsLayout);
        std::ifstream file(std::string(test_paths::sourceDir()) + "/resources/" + path);
        resources[path] = std::string(std::istreambuf_iterator<char>(file), {});
        SyntheticEvents::SetUp();
        panel = add(*root, {0, 0}, {320, 900});
    }

    void build(bool showSize) {
        visual::buildTextSettingsPanel(appearance, {panel, showSize, [this] { ++changes; }});
        frame();
    }

    // The index-th widget of the kind in the panel, in layout order.
    template <class T>
    Shared<T> nth(std::size_t index, gui::Widget* in = nullptr) {
        std::vector<Shared<T>> all;
        collect(in ? *in : *panel, all);
        return index < all.size() ? all[index] : nullptr;
    }
    template <class T>
    static void collect(gui::Widget& parent, std::vector<Shared<T>>& out) {
        for (const Shared<gui::Widget>& child : parent.children) {
            if (auto typed = std::dynamic_pointer_cast<T>(child)) out.push_back(typed);
            collect(*child, out);
        }
    }
    // Presses the slider's right end and lets go.
    void slideToEnd(gui::Slider& slider) {
        const Vec2f at{slider.cachedPosition.x + slider.dimensions.x,
                       slider.cachedPosition.y + slider.dimensions.y / 2};
        ASSERT_TRUE(press(at));
        release(at);
    }

    TextAppearance appearance;
    Shared<gui_test::TestWidget> panel;
    int changes = 0;
};

TEST_F(TextSettingsPanel, ControlsShowTheRecordAndOnlyLayoutEditsMoveTheRevision) {
    appearance.text = "Half time";
    appearance.color = {1.0f, 0.5f, 0.0f};
    appearance.background_color = {0.0f, 0.0f, 0.0f, 0.25f};
    appearance.border_width = 0.05f;
    appearance.border_radius = 0.3f;
    build(true);
    EXPECT_EQ(changes, 0) << "the initial values call nobody";

    auto text = nth<gui::EditBox>(0);
    auto color = nth<gui::ColorSelector>(0);
    auto background = nth<gui::ColorSelector>(1);
    auto backgroundOpacity = nth<gui::Slider>(0);
    auto shadow = nth<gui::CheckBox>(1);  // after the group box header's own
    auto borderWidth = nth<gui::Slider>(2);
    auto borderRadius = nth<gui::Slider>(3);
    ASSERT_TRUE(text && color && background && backgroundOpacity && shadow && borderWidth && borderRadius);
    EXPECT_EQ(text->getText(), "Half time");
    EXPECT_EQ(color->getColor(), (Vec3f{1.0f, 0.5f, 0.0f}));
    EXPECT_FLOAT_EQ(backgroundOpacity->getValue(), 0.25f);
    EXPECT_FLOAT_EQ(borderWidth->getValue(), 0.5f) << "ten times the width";
    EXPECT_FLOAT_EQ(borderRadius->getValue(), 0.3f);

    const i32 start = appearance.revision;
    // Colours, shadow and opacities: no revision.
    color->setColor({0.0f, 1.0f, 0.0f}, true);
    background->setColor({1.0f, 0.0f, 0.0f}, true);
    shadow->setState(false, true);
    tick();  // the check box and the edit box report through the window's queue
    EXPECT_EQ(appearance.color, (Vec3f{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(appearance.background_color, (Vec4f{1.0f, 0.0f, 0.0f, 0.25f})) << "the opacity stays";
    EXPECT_FALSE(appearance.text_shadow);
    EXPECT_EQ(changes, 3);
    slideToEnd(*borderWidth);
    EXPECT_FLOAT_EQ(appearance.border_width, 0.1f);
    EXPECT_EQ(appearance.revision, start);

    // Text, alignment, font and size: one revision each.
    changes = 0;
    text->setText("Full time", true);
    tick();
    EXPECT_EQ(appearance.text, "Full time");
    EXPECT_EQ(appearance.revision, start + 1);
    EXPECT_EQ(changes, 1);

    // The font selector's buttons lie in its two grids; the alignments in the flow that holds
    // exactly three buttons.
    std::vector<Shared<gui::Grid>> grids;
    collect(*panel, grids);
    std::vector<Shared<gui::Button>> fontButtons;
    for (const Shared<gui::Grid>& grid : grids) collect(*grid, fontButtons);
    ASSERT_EQ(fontButtons.size(), 10u);
    std::vector<Shared<gui::Flow>> flows;
    collect(*panel, flows);
    std::vector<Shared<gui::Button>> alignButtons;
    for (const Shared<gui::Flow>& flow : flows) {
        std::vector<Shared<gui::Button>> direct;
        for (const Shared<gui::Widget>& child : flow->children) {
            if (auto button = std::dynamic_pointer_cast<gui::Button>(child)) direct.push_back(button);
        }
        if (direct.size() == 3) alignButtons = direct;
    }
    alignButtons[1]->click();
    tick();
    EXPECT_EQ(appearance.align, TextAlign::Center);
    EXPECT_EQ(appearance.revision, start + 2);

    appearance.resolved_font = reinterpret_cast<Font*>(&appearance);  // any non-null stand-in
    fontButtons[4]->click();
    tick();
    EXPECT_EQ(appearance.font_name, "serif");
    EXPECT_EQ(appearance.resolved_font, nullptr) << "the new name is looked up again";
    EXPECT_EQ(appearance.revision, start + 3);

    std::vector<Shared<gui::Drag>> drags;
    collect(*panel, drags);
    ASSERT_EQ(drags.size(), 1u) << "the size row";
    EXPECT_FLOAT_EQ(drags[0]->getValue(), 1.0f);
    drags[0]->setValue(9.0f, true);
    EXPECT_FLOAT_EQ(appearance.ptsize_mult, 5.0f) << "the drag's limit";
    EXPECT_EQ(appearance.revision, start + 4);
    EXPECT_EQ(changes, 4);
}

TEST_F(TextSettingsPanel, WithoutTheSizeRowAndAfterTheRecordsScopeEndsNothingIsWritten) {
    build(false);
    std::vector<Shared<gui::Drag>> drags;
    collect(*panel, drags);
    EXPECT_TRUE(drags.empty()) << "no size row";

    // A background without opacity stays invisible whatever its colour.
    nth<gui::ColorSelector>(1)->setColor({1.0f, 1.0f, 1.0f}, true);
    EXPECT_FALSE(appearance.drawsBackground());

    appearance.watchers.cancelAll();
    changes = 0;
    nth<gui::EditBox>(0)->setText("late", true);
    tick();
    EXPECT_EQ(appearance.text, "Text");
    EXPECT_EQ(changes, 0);
}

}  // namespace
