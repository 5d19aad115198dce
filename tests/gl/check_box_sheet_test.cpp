// Check boxes on the shipped sprite sheets: the box button shows the variant's sheet, the box is
// one frame wide for the check box's height, and the drawn box steps from the unchecked to the
// checked look.

#include <gtest/gtest.h>

#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/offscreen.h"
#include "gui_render_fixture.h"
#include "util/render/texture.h"

namespace {

using guitest::Pixels;
using guitest::Rgba;

class CheckBoxSheets : public guitest::GuiRenderTest {};

}  // namespace

TEST_F(CheckBoxSheets, EachVariantShowsItsSheetOneFrameWide) {
    auto target = std::make_unique<Framebuffer>(*renderer);
    auto surface = gui::makeChild<gui::Offscreen>(*root, target.get());
    surface->setFixedWidth(120);
    surface->setFixedHeight(40);
    surface->setClearColor({0.12f, 0.13f, 0.16f, 1});
    root->setAnimationsDisabled(true);

    for (gui::CheckBoxVariant variant :
         {gui::CheckBoxVariant::Slider, gui::CheckBoxVariant::Rectangle, gui::CheckBoxVariant::Radio}) {
        SCOPED_TRACE(gui::checkBoxSheetPath(variant));
        auto box = gui::makeChild<gui::CheckBox>(*surface, variant);
        box->setPosition({8, 8});
        Pixels unchecked = renderOffscreen(*surface, *target);

        Shared<Texture> sheet = box->boxButton()->iconTexture();
        ASSERT_TRUE(sheet);
        ASSERT_GT(sheet->height(), 0u);
        const float frameHeight = static_cast<float>(sheet->height()) / gui::CheckBox::FrameCount;
        EXPECT_FLOAT_EQ(box->boxWidth(), static_cast<float>(sheet->width()) / frameHeight * box->dimensions.y);
        EXPECT_FLOAT_EQ(box->boxButton()->iconScale(), 0.7f);

        box->setState(true, false);
        EXPECT_EQ(box->frame(), gui::CheckBox::LastFrame);
        Pixels checked = renderOffscreen(*surface, *target);
        // The accent fills the checked look: the track left of the knob, the box beside its tick,
        // the radio button's dot.
        const bool radio = variant == gui::CheckBoxVariant::Radio;
        const bool square = variant == gui::CheckBoxVariant::Rectangle;
        const int probeX = 8 + static_cast<int>(box->boxWidth() * (radio ? 0.5f : 0.3f));
        const int probeY = 8 + static_cast<int>(box->dimensions.y * (square ? 0.3f : 0.5f));
        const Rgba on = checked.at(probeX, probeY);
        EXPECT_NE(on, unchecked.at(probeX, probeY));
        EXPECT_GT(on.r, 200) << on;
        EXPECT_GT(on.g, 150) << on;
        EXPECT_LT(on.b, 100) << on;
        box->removeFromParent();
    }
}
