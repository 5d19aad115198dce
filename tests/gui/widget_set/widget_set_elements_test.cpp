// The layout elements of the separator, slider, split and tabs: each attribute with a valid value
// and its effect, and with an invalid one and its warning.

#include <gtest/gtest.h>

#include <functional>

#include "gui/layout/layout_test_support.h"
#include "gui/widgets/buffered.h"
#include "gui/widgets/button.h"
#include "gui/widgets/separator.h"
#include "gui/widgets/slider.h"
#include "gui/widgets/split.h"
#include "gui/widgets/tabs.h"

namespace {

using gui::XmlLayout;
using gui_test::invalidValue;
using Strings = std::vector<std::string>;

class WidgetSetElements : public gui_test::LayoutFixture {
protected:
    // One element with one attribute; the element's widget.
    Shared<gui::Widget> element(const std::string& name, const std::string& attribute, const std::string& value) {
        container->clearChildren();
        layout = load("<layout><" + name + " id=\"x\" " + attribute + "=\"" + value + "\"/></layout>");
        return layout.getElementById("x");
    }

    XmlLayout layout;
};

template <class T>
std::function<bool(gui::Widget&)> check(std::function<bool(T&)> test) {
    return [test](gui::Widget& widget) {
        auto* typed = dynamic_cast<T*>(&widget);
        return typed && test(*typed);
    };
}

struct AttributeRow {
    const char* element;
    const char* attribute;
    const char* valid;
    const char* invalid;
    // The effect of the valid value.
    std::function<bool(gui::Widget&)> applied;
};

TEST_F(WidgetSetElements, EveryAttributeTakesItsKindOfValue) {
    using gui::Separator;
    using gui::Slider;
    using gui::Split;
    using gui::Tabs;
    const AttributeRow rows[] = {
        {"separator", "type", "vertical", "diagonal",
         check<Separator>([](Separator& s) { return s.orientation() == gui::Orientation::Vertical; })},
        {"slider", "value", "0.5", "half", check<Slider>([](Slider& s) { return s.getValue() == 0.5f; })},
        {"slider", "steps", "4.9", "four", check<Slider>([](Slider& s) { return s.steps() == 4; })},
        {"slider", "color", "0.2 0.4 0.6", "0.1 0.2",
         check<Slider>([](Slider& s) { return s.trackColor() == Vec3f{0.1f, 0.2f, 0.3f}; })},
        {"slider", "fill_color", "#ff0000", "abc",
         check<Slider>([](Slider& s) { return s.fillColor() == Vec3f{1, 0, 0}; })},
        {"slider", "horizontal", "0", "h", check<Slider>([](Slider& s) { return !s.isHorizontal(); })},
        {"slider", "vertical", "1", "v", check<Slider>([](Slider& s) { return !s.isHorizontal(); })},
        {"split", "splitpos", "-30%", "30px",
         check<Split>([](Split& s) { return s.isFromEnd() && s.isRelative() && s.getRequestedSplitPos() == -0.3f; })},
        {"split", "type", "vertical", "diagonal", check<Split>([](Split& s) { return s.isVertical(); })},
        {"split", "resizable", "1", "movable", check<Split>([](Split& s) { return s.isResizable(); })},
        {"tabs", "button_width", "120", "wide", check<Tabs>([](Tabs& t) { return t.buttonWidth() == 120; })},
        {"tabs", "vertical_mode", "1", "stacked", check<Tabs>([](Tabs& t) { return t.verticalMode(); })},
    };
    for (const AttributeRow& row : rows) {
        const std::string where = std::string(row.element) + " " + row.attribute;
        auto widget = element(row.element, row.attribute, row.valid);
        ASSERT_TRUE(widget) << where;
        EXPECT_TRUE(warnings.empty()) << where;
        EXPECT_TRUE(row.applied(*widget)) << where;
        // Attributes that an element owns do not reach the widget base.
        EXPECT_EQ(widget->backgroundColor, (Vec4f{0, 0, 0, 0})) << where;

        widget = element(row.element, row.attribute, row.invalid);
        EXPECT_EQ(warnings, (Strings{invalidValue(row.invalid, row.attribute)})) << where;
        EXPECT_FALSE(row.applied(*widget)) << where;
    }
}

TEST_F(WidgetSetElements, SliderAndSeparatorCreateNoChildren) {
    XmlLayout loaded = load(R"(<layout>
        <separator id="sep"><empty id="inside_separator"/></separator>
        <slider id="slider" value="2"><empty id="inside_slider"/></slider>
      </layout>)");
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(loaded.getElementById("inside_separator"), nullptr);
    EXPECT_EQ(loaded.getElementById("inside_slider"), nullptr);
    EXPECT_EQ(loaded.get<gui::Slider>("slider")->getValue(), 1.0f);
}

TEST_F(WidgetSetElements, AutomaticTabWidthInAFiveHundredWideBar) {
    XmlLayout loaded = load(R"(<layout>
        <empty dimensions="500 40">
          <tabs id="t" button_width="auto" max_height="40">
            <tab name="a" translation="A"/><tab name="b" translation="B"/><tab name="c" oops="1"/>
          </tabs>
        </empty>
      </layout>)");
    // The unknown attribute is reported and the tab is made all the same.
    EXPECT_EQ(warnings, (Strings{invalidValue("1", "oops")}));
    frame();
    auto tabs = loaded.get<gui::Tabs>("t");
    ASSERT_EQ(tabs->tabs().size(), 3u);
    for (const gui::Tabs::Tab& tab : tabs->tabs()) EXPECT_EQ(tab.button.lock()->dimensions.x, 164) << tab.name;
}

TEST_F(WidgetSetElements, ASplitFromTheEndInPercentLaysOutAtSeventyPercent) {
    XmlLayout loaded = load(R"(<layout>
        <split id="s" mode="manual" dimensions="400 100" splitpos="-30%" resizable="1">
          <first><empty id="left"/></first>
          <second bgcolor="#102030"/>
        </split>
      </layout>)");
    EXPECT_TRUE(warnings.empty());
    frame();
    auto split = loaded.get<gui::Split>("s");
    EXPECT_FLOAT_EQ(split->getSplitPosPixels(), 280);
    EXPECT_FLOAT_EQ(split->getSecond()->position.x, 280);
    EXPECT_EQ(loaded.getElementById("left")->parent.lock(), split->getFirst());
}

}  // namespace
