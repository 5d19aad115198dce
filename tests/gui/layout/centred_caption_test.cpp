// A caption given by translation in a centred column stands on the column's centre line, as the
// buttons under it do, from the first frame on: its width is known when the column places it,
// whatever font and size its element names after the text.

#include <fstream>
#include <iterator>
#include <string>

#include "gui/layout/xml_layout.h"
#include "gui/menus/menu_test_support.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"

namespace {

using CentredCaptionTest = gui_test::MenuFixture;

TEST_F(CentredCaptionTest, TheTaggingModeCaptionIsCentredOverItsButtons) {
    Shared<gui_test::TestWidget> panel = add(*root, {0, 0}, {1200, 700});
    Shared<gui::Flow> column = gui::makeChild<gui::Flow>(*panel);
    column->setDirection(gui::FlowDirection::Down)
        .setAlignHoriz(gui::AlignHoriz::Center)
        .setAlignVert(gui::AlignVert::Center)
        .setInnerAlignHoriz(gui::AlignHoriz::Center)
        .setSpacing(12);
    std::ifstream file(std::string(test_paths::sourceDir()) + "/resources/layouts/category/tagging/mode_menu.xml");
    const std::string xml(std::istreambuf_iterator<char>(file), {});
    ASSERT_FALSE(xml.empty());
    gui::XmlLayout layout;
    layout.parse(column, xml);
    Shared<gui::Button> standard = layout.get<gui::Button>("standard_mode");
    gui::Text* caption = nullptr;
    for (const Shared<gui::Widget>& child : column->children)
        if (auto* text = dynamic_cast<gui::Text*>(child.get())) caption = text;
    ASSERT_NE(caption, nullptr);
    for (int i = 0; i < 4; ++i) {
        frame();
        SCOPED_TRACE(i);
        ASSERT_GT(caption->dimensions.x, 100.0f);
        const float captionCentre = caption->cachedPosition.x + caption->dimensions.x / 2;
        const float buttonCentre = standard->cachedPosition.x + standard->dimensions.x / 2;
        EXPECT_NEAR(captionCentre, buttonCentre, 1.0f);
        EXPECT_NEAR(caption->dimensions.x, caption->contentWidth(), 1.0f) << "the width is the text's own";
    }
}

}  // namespace
