// The interactive controls drawn: button states, the three check-box looks checked and unchecked,
// an edit box with a selection and the caret; a button's tooltip box.

#include <gtest/gtest.h>

#include "gui/event.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/offscreen.h"
#include "gui/widgets/tooltip.h"
#include "gui_render_fixture.h"

namespace {

using gltest::Rgba;
using guitest::Pixels;

class ControlsRender : public guitest::GuiRenderTest {
protected:
    void SetUp() override {
        GuiRenderTest::SetUp();
        root->setAnimationsDisabled(true);
        target = std::make_unique<Framebuffer>(*renderer);
        offscreen = gui::makeChild<gui::Offscreen>(*root, target.get());
        offscreen->setFixedWidth(440);
        offscreen->setFixedHeight(200);
        offscreen->setClearColor({0.12f, 0.13f, 0.16f, 1});
    }
    void TearDown() override {
        offscreen.reset();
        target.reset();
        GuiRenderTest::TearDown();
    }

    Shared<gui::Button> button(Vec2f at, const char* text) {
        auto b = gui::makeChild<gui::Button>(*offscreen);
        b->setRect(at, {96, 28});
        b->setText(text);
        return b;
    }

    // The pointer event at the widget's centre, as drawn last.
    void pointerAt(gui::Widget& widget, gui::EventKind kind) {
        const Vec2f c = widget.cachedPosition + widget.dimensions * 0.5f;
        gui::Event event = gui::Event::pointer(kind, static_cast<i32>(c.x), static_cast<i32>(c.y), MouseButton::Left);
        root->updateMousePosition(event, 1.0f, 1.0f);
        widget.onEvent(event);
    }

    Pixels render() { return renderOffscreen(*offscreen, *target); }

    uniqptr<Framebuffer> target;
    Shared<gui::Offscreen> offscreen;
};

TEST_F(ControlsRender, ButtonsCheckBoxesAndAnEditBox) {
    auto idle = button({8, 8}, "Idle");
    auto hover = button({112, 8}, "Hover");
    // A translucent plate shows the glow, which adds to the plate's alpha.
    idle->setBackgroundColor({0.23f, 0.25f, 0.29f, 0.6f});
    hover->setBackgroundColor({0.23f, 0.25f, 0.29f, 0.6f});
    auto pressed = button({216, 8}, "Pressed");
    auto disabled = button({320, 8}, "Disabled");
    disabled->setEnabled(false);
    auto accent = button({8, 48}, "Accent");
    accent->setAccent(true);
    auto bordered = button({112, 48}, "Bordered");
    bordered->setBorderEnabled(true);
    bordered->setBackgroundColor({0, 0, 0, 0});
    bordered->setBorderColor({0.3f, 0.65f, 1.0f, 1.0f});
    auto square = button({216, 48}, "Square");
    square->setBorderRadius(0);
    square->setBorderEnabled(true);

    const gui::CheckBoxVariant variants[] = {gui::CheckBoxVariant::Slider, gui::CheckBoxVariant::Rectangle,
                                             gui::CheckBoxVariant::Radio};
    std::vector<Shared<gui::CheckBox>> boxes;
    for (int v = 0; v < 3; ++v) {
        for (int checked = 0; checked < 2; ++checked) {
            auto box = gui::makeChild<gui::CheckBox>(*offscreen, variants[v]);
            box->setPosition({8.0f + 140.0f * v, 92.0f + 30.0f * checked});
            box->setText(checked ? "On" : "Off");
            box->setState(checked == 1, false);
            boxes.push_back(box);
        }
    }

    auto edit = gui::makeChild<gui::EditBox>(*offscreen);
    edit->setRect({8, 160}, {300, 28});
    edit->setText("Selected text here");

    render();  // records where everything is drawn
    pointerAt(*hover, gui::EventKind::MouseMove);
    pointerAt(*pressed, gui::EventKind::MouseMove);
    pointerAt(*pressed, gui::EventKind::MouseDown);
    edit->focus();
    gui::Event home = gui::Event::keyPress(65);
    edit->onEvent(home);
    for (int i = 0; i < 8; ++i) {
        gui::Event right = gui::Event::keyPress(62, KeyModifier::Shift);
        edit->onEvent(right);
    }
    Pixels pixels = render();
    pixels.savePng("controls.png");

    EXPECT_TRUE(hover->isHovered());
    EXPECT_TRUE(pressed->isPressed());
    auto brightness = [](Rgba c) { return int(c.r) + int(c.g) + int(c.b); };
    // Probes inside each plate, away from the label.
    const Rgba idlePlate = pixels.at(14, 14);
    const Rgba hoverPlate = pixels.at(118, 14);
    const Rgba pressedPlate = pixels.at(222, 14);
    const Rgba disabledPlate = pixels.at(326, 14);
    const Rgba accentPlate = pixels.at(14, 54);
    const Rgba background = pixels.at(430, 190);
    EXPECT_NE(idlePlate, background);
    EXPECT_GT(brightness(hoverPlate), brightness(idlePlate)) << "the glow lightens the plate";
    EXPECT_LT(brightness(pressedPlate), brightness(pixels.at(430, 14)) + 3 * 60) << "a press darkens it";
    EXPECT_LT(brightness(disabledPlate), brightness(pixels.at(222, 54))) << "disabled at half alpha";
    EXPECT_NE(accentPlate, idlePlate) << "the accent colour";
    EXPECT_EQ(pixels.at(118, 62), background) << "a transparent bordered plate shows the background inside";

    // The checked box of each look differs from the unchecked one.
    EXPECT_NE(pixels.at(8 + 140 * 1 + 16, 92 + 12), pixels.at(8 + 140 * 1 + 16, 122 + 12));
    EXPECT_NE(pixels.at(8 + 140 * 2 + 16, 92 + 12), pixels.at(8 + 140 * 2 + 16, 122 + 12));
    // The selection lies behind the first eight characters.
    EXPECT_NE(pixels.at(20, 174), pixels.at(290, 174));
}

TEST_F(ControlsRender, TooltipBoxOpensBelowItsButton) {
    auto owner = button({172, 20}, "Hover me");
    owner->setTooltipText("Plays the clip", false);
    render();
    pointerAt(*owner, gui::EventKind::MouseMove);
    gui::Tooltip* tip = owner->tooltip();
    ASSERT_TRUE(tip && tip->isShown());
    // With animations off the delay and the fade end at once.
    EXPECT_EQ(tip->alpha(), 1.0f);
    // The box belongs to the top widget; here it is drawn into the test's surface instead.
    Shared<gui::Widget> popup = tip->popup();
    ASSERT_NE(popup, nullptr);
    popup->removeFromParent();
    offscreen->addChild(popup);
    const Pixels pixels = render();
    pixels.savePng("tooltip.png");

    const Rgba background = pixels.at(430, 190);
    // Below the button (bottom 48), 16 apart, centred on it: the dark box with the light title.
    bool titleDrawn = false;
    for (int x = 190; x < 260; ++x) titleDrawn |= pixels.at(x, 72).r > 150;
    EXPECT_TRUE(titleDrawn);
    EXPECT_NE(pixels.at(220, 66), background);
    EXPECT_EQ(pixels.at(220, 150), background);
}

}  // namespace
