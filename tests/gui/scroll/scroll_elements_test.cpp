// The "scrollbar" and "scroll_box" elements of layout files.

#include <gtest/gtest.h>

#include "gui/layout/layout_test_support.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/scrollbar.h"

namespace {

using gui::XmlLayout;
using gui_test::invalidValue;
using gui_test::LayoutFixture;
using Strings = std::vector<std::string>;

class ScrollElements : public LayoutFixture {};

TEST_F(ScrollElements, ScrollbarAttributes) {
    XmlLayout layout = load(R"(<layout>
        <scrollbar id="a" horizontal="1" handle_size="0.01" value="2"><empty id="ignored"/></scrollbar>
        <scrollbar id="b" vertical="0" handle_size="0.5" value="-1"/>
        <scrollbar id="c" horizontal="1" vertical="1" value="0.25"/>
        <scrollbar id="d" horizontal="0"/>
      </layout>)");
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    auto a = layout.get<gui::Scrollbar>("a");
    EXPECT_TRUE(a->isHorizontal());
    EXPECT_FLOAT_EQ(a->getHandleSize(), 0.05f);
    EXPECT_EQ(a->getPosition(), 1.0f);
    EXPECT_TRUE(a->children.empty()) << "child elements of a scrollbar are not created";
    EXPECT_EQ(layout.getElementById("ignored"), nullptr);

    auto b = layout.get<gui::Scrollbar>("b");
    EXPECT_TRUE(b->isHorizontal()) << "vertical=\"0\" makes it horizontal";
    EXPECT_FLOAT_EQ(b->getHandleSize(), 0.5f);
    EXPECT_EQ(b->getPosition(), 0.0f);
    auto c = layout.get<gui::Scrollbar>("c");
    EXPECT_FALSE(c->isHorizontal()) << "the last orientation attribute wins";
    EXPECT_EQ(c->getPosition(), 0.25f);
    EXPECT_FALSE(layout.get<gui::Scrollbar>("d")->isHorizontal());
}

TEST_F(ScrollElements, InvalidValuesAreWarnedAboutAndChangeNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"horizontal", "across"}, {"vertical", "down"}, {"handle_size", "small"}, {"value", "end"}};
    for (const auto& [name, value] : cases) {
        container->clearChildren();
        XmlLayout layout = load(std::string("<layout><scrollbar id=\"x\" ") + name + "=\"" + value + "\"/></layout>");
        EXPECT_EQ(warnings, (Strings{invalidValue(value, name)})) << name;
        auto bar = layout.get<gui::Scrollbar>("x");
        EXPECT_FALSE(bar->isHorizontal());
        EXPECT_FLOAT_EQ(bar->getHandleSize(), 0.3f);
        EXPECT_EQ(bar->getPosition(), 0.0f);
    }
    for (const auto& [name, value] : {std::pair{"align_horiz", "middle"}, std::pair{"align_vert", "down"}}) {
        container->clearChildren();
        load(std::string("<layout><scroll_box ") + name + "=\"" + value + "\"/></layout>");
        EXPECT_EQ(warnings, (Strings{invalidValue(value, name)})) << name;
    }
}

TEST_F(ScrollElements, ScrollBoxScrollsItsLastChildWithItsAlignment) {
    XmlLayout layout = load(R"(<layout>
        <scroll_box id="box" align_horiz="center" align_vert="bottom" bgcolor="#102030">
          <empty id="first" dimensions="10 10"/>
          <empty id="content" dimensions="100 50"/>
        </scroll_box>
      </layout>)");
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    auto box = layout.get<gui::ScrollBox>("box");
    EXPECT_EQ(box->getScrolledContent(), layout.getElementById("content"));
    EXPECT_GT(box->getBackgroundColor().w, 0.0f) << "other names are common attributes";

    frame();
    EXPECT_EQ(box->dimensions, (Vec2f{400, 300})) << "the box fills its parent";
    EXPECT_EQ(box->contentOffset(), (Vec2f{150, 250}));
    EXPECT_FALSE(box->isScrollbarXVisible());
    EXPECT_FALSE(box->isScrollbarYVisible());
}

}  // namespace
