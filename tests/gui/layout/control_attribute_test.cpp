// The own attributes of the controls ("button", "editbox", "check_box", "range_slider",
// "controller_xy") reaching their widgets, and their invalid values changing nothing.

#include <gtest/gtest.h>

#include <optional>

#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/controller_xy.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/image.h"
#include "gui/widgets/radio_buttons.h"
#include "gui/widgets/range_slider.h"
#include "gui/widgets/text.h"
#include "gui/widgets/tooltip.h"
#include "layout_test_support.h"

namespace {

using gui::XmlLayout;
using gui_test::invalidValue;
using gui_test::LayoutFixture;
using Strings = std::vector<std::string>;

class ControlAttributes : public LayoutFixture {
protected:
    template <class T>
    Shared<T> one(const std::string& element) {
        container->clearChildren();
        layout = load("<layout><" + element + "/></layout>");
        return layout.get<T>("x");
    }

    XmlLayout layout;
};

TEST_F(ControlAttributes, ButtonAttributesReachTheButton) {
    auto button = one<gui::Button>(R"(button id="x" text="Play" ptsize="14" bgcolor="#112233" icon_color="1 0 0"
        enabled="false" border_radius="6.9" border_color="#fff" tooltip="TIP" shortcut="player/play" href="x")");
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(button->label().getPtSize(), 14u);
    EXPECT_EQ(button->backgroundColor(), (Vec4f{0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 1.0f}));
    EXPECT_EQ(button->iconColor(), (Vec4f{1, 0, 0, 1}));
    EXPECT_FALSE(button->isEnabled());
    // The button's own colour is not the widget background behind it.
    EXPECT_EQ(button->Widget::backgroundColor, (Vec4f{0, 0, 0, 0}));

    // "icon" sets the scale 0.6; a later "icon_scale" overrides it, an earlier one is overridden.
    button = one<gui::Button>(R"(button id="x" icon="icons/a.webp")");
    EXPECT_FLOAT_EQ(button->iconScale(), 0.6f);
    button = one<gui::Button>(R"(button id="x" icon="icons/a.webp" icon_scale="1.2")");
    EXPECT_FLOAT_EQ(button->iconScale(), 1.2f);
    button = one<gui::Button>(R"(button id="x" icon_scale="1.2" icon="icons/a.webp")");
    EXPECT_FLOAT_EQ(button->iconScale(), 0.6f);
}

TEST_F(ControlAttributes, ButtonTooltipIsMadeOnceEveryAttributeIsIn) {
    gui::setTooltipShortcutLookup([](std::string_view path) -> std::optional<std::string> {
        return path == "player/play" ? std::optional<std::string>("Space") : std::nullopt;
    });
    // The button's enabled state reaches the tooltip even when written after "tooltip".
    auto button = one<gui::Button>(R"(button id="x" tooltip="TIP_KEY" enabled="false")");
    ASSERT_NE(button->tooltip(), nullptr);
    EXPECT_EQ(button->tooltip()->title(), "TIP_KEY");
    EXPECT_EQ(button->tooltip()->shortcut(), "");
    EXPECT_FALSE(button->tooltip()->isEnabled());

    button = one<gui::Button>(R"(button id="x" shortcut="player/play")");
    ASSERT_NE(button->tooltip(), nullptr);
    EXPECT_EQ(button->tooltip()->title(), "");
    EXPECT_EQ(button->tooltip()->shortcut(), "Space");

    EXPECT_EQ(one<gui::Button>(R"(button id="x")")->tooltip(), nullptr);
    EXPECT_EQ(one<gui::Button>(R"(button id="x" tooltip="" shortcut="")")->tooltip(), nullptr);
    gui::setTooltipShortcutLookup({});
}

TEST_F(ControlAttributes, EditBoxAttributesReachTheBox) {
    auto box = one<gui::EditBox>(R"(editbox id="x" ptsize="11" multiline="1" numeric="true" editable="false"
        limit="4000000000" placeholder="SEARCH")");
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(box->ptSize(), 11u);
    EXPECT_TRUE(box->model().multiline);
    EXPECT_TRUE(box->model().numeric);
    EXPECT_FALSE(box->isEditable());
    // A limit beyond the signed range still limits, instead of wrapping to "no limit".
    EXPECT_GT(box->model().limit, 0);

    box = one<gui::EditBox>(R"(editbox id="x" limit="9")");
    EXPECT_EQ(box->model().limit, 9);
}

TEST_F(ControlAttributes, CheckBoxAttributesReachTheBox) {
    auto box = one<gui::CheckBox>(R"(check_box id="x" state="1" variant="radio" text="Check")");
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_TRUE(box->getState());
    EXPECT_EQ(box->variant(), gui::CheckBoxVariant::Radio);

    box = one<gui::CheckBox>(R"(check_box id="x" state="on")");
    EXPECT_EQ(warnings, (Strings{invalidValue("on", "state")}));
    EXPECT_FALSE(box->getState());
}

TEST_F(ControlAttributes, RangeSliderValuesPushEachOther) {
    auto slider = one<gui::RangeSlider>(R"(range_slider id="x" value_second="0.5" value_first="0.8")");
    EXPECT_FLOAT_EQ(slider->getValueFirst(), 0.8f);
    EXPECT_FLOAT_EQ(slider->getValueSecond(), 0.8f);
    slider = one<gui::RangeSlider>(R"(range_slider id="x" value_first="0.8" value_second="0.2" steps="4.9")");
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_FLOAT_EQ(slider->getValueFirst(), 0.2f);
    EXPECT_FLOAT_EQ(slider->getValueSecond(), 0.2f);
}

TEST_F(ControlAttributes, InvalidValuesAreReportedAndChangeNothing) {
    struct Row {
        const char* element;
        const char* attribute;
        const char* invalid;
    };
    constexpr Row kRows[] = {
        {"button", "accent", "yes"},          {"button", "uppercase", "on"},     {"button", "icon_aspect", "wide"},
        {"button", "icon_scale", "60%"},      {"button", "icon_color", "#zzz"},  {"button", "ptsize", "-1"},
        {"button", "align", "middle"},        {"button", "bgcolor", "red"},      {"button", "enabled", "no"},
        {"button", "auto_width", "2"},        {"button", "text_color", "1 0"},   {"button", "border_radius", "round"},
        {"button", "border_color", "#ff"},    {"editbox", "ptsize", "eleven"},   {"editbox", "multiline", "many"},
        {"editbox", "password", "secret"},    {"editbox", "numeric", "digits"},  {"editbox", "bgcolor", "~"},
        {"editbox", "color", "#1234567"},     {"editbox", "editable", "never"},  {"editbox", "limit", "-1"},
        {"check_box", "state", "on"},         {"check_box", "break_width", "auto"},
        {"check_box", "variant", "checkbox"}, {"range_slider", "value_first", "first"},
        {"range_slider", "value_second", "second"}, {"range_slider", "steps", "ten"},
        {"controller_xy", "oob_allowed", "2"},
    };
    for (const Row& row : kRows) {
        container->clearChildren();
        layout = load(std::string("<layout><") + row.element + " id=\"x\" " + row.attribute + "=\"" + row.invalid +
                      "\"/></layout>");
        Strings expected;
        if (std::string_view(row.invalid).starts_with("~"))
            expected.push_back("Requested invalid color name: " + std::string(row.invalid + 1));
        expected.push_back(invalidValue(row.invalid, row.attribute));
        EXPECT_EQ(warnings, expected) << row.element << " " << row.attribute;
        EXPECT_NE(layout.getElementById("x"), nullptr) << row.element;
    }
}

TEST_F(ControlAttributes, RadioButtonsAreMadeWithTheirOptions) {
    XmlLayout radioLayout = load(R"(<layout><radio_buttons id="r">
        <cell name="x" text="X"/><cell name="y" text="Y"/></radio_buttons></layout>)");
    auto radio = radioLayout.get<gui::RadioButtons>("r");
    ASSERT_NE(radio->optionBox(1), nullptr);
    EXPECT_EQ(radio->optionBox(2), nullptr);
    EXPECT_EQ(radio->getSelected(), "");
    radio->select("y", false);
    EXPECT_EQ(radio->getSelected(), "y");
}

}  // namespace
