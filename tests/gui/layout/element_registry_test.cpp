// The element registry: the vocabulary of layout files and elements added to it.

#include <gtest/gtest.h>

#include "gui/widgets/empty.h"
#include "layout_test_support.h"

namespace {

using gui::ElementBuilder;
using gui::ElementRegistry;
using gui_test::LayoutFixture;
using Strings = std::vector<std::string>;

TEST(ElementRegistry, HoldsTheWholeVocabulary) {
    const Strings expected = {"button",    "check_box",     "color_selector", "controller_xy", "drag",
                              "dropdown_list", "editbox",   "empty",          "flow",          "grid",
                              "group_box", "image",         "knob",           "label",         "multiselect_list",
                              "progress_bar", "radio_buttons", "range_slider", "rectangle",    "scroll_box",
                              "scrollbar", "separator",     "slider",         "split",         "table",
                              "tabs",      "text",          "tree"};
    EXPECT_EQ(ElementRegistry::global().names(), expected);
}

TEST(ElementRegistry, LaterAdditionReplacesAndRemovalForgets) {
    ElementRegistry registry;
    int made = 0;
    registry.add("thing", [&made](ElementBuilder&) -> Shared<gui::Widget> {
        made = 1;
        return nullptr;
    });
    registry.add("thing", [&made](ElementBuilder&) -> Shared<gui::Widget> {
        made = 2;
        return nullptr;
    });
    EXPECT_EQ(registry.names(), Strings{"thing"});
    gui::XmlLayout layout;
    ElementBuilder builder(layout, nullptr, {});
    (*registry.find("thing"))(builder);
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(registry.remove("thing"));
    EXPECT_FALSE(registry.remove("thing"));
    EXPECT_EQ(registry.find("thing"), nullptr);
}

class ElementCreation : public LayoutFixture {};

TEST_F(ElementCreation, AddedElementIsCreatedByTheLoader) {
    // A widget class brings its element: made under the container, children first, then the
    // attributes with the common ones as fallback.
    ElementRegistry::global().add("panel", [](ElementBuilder& b) -> Shared<gui::Widget> {
        auto panel = b.make<gui::Empty>();
        b.createChildren(panel);
        b.applyAttributes([&](std::string_view name, std::string_view value) {
            if (name == "wide")
                panel->setDimensions({500, panel->dimensions.y});
            else
                b.layout().applyCommonAttribute(panel, name, value);
        });
        return panel;
    });
    gui::XmlLayout layout = load(R"(<layout><panel id="p" wide="1" height="7"><flow id="inner"/></panel></layout>)");
    ElementRegistry::global().remove("panel");

    EXPECT_TRUE(warnings.empty());
    auto panel = layout.getElementById("p");
    EXPECT_EQ(panel->dimensions, (Vec2f{500, 7}));
    EXPECT_EQ(layout.getElementById("inner")->parent.lock(), panel);

    load(R"(<layout><panel/></layout>)");
    EXPECT_EQ(warnings, Strings{"Unknown element name \"panel\""});
}

TEST_F(ElementCreation, StandInsReportTheKindOfTheirWidget) {
    const std::pair<const char*, gui::WidgetType> kinds[] = {
        {"button", gui::WidgetType::Button},       {"text", gui::WidgetType::Text},
        {"label", gui::WidgetType::Text},          {"rectangle", gui::WidgetType::Rectangle},
        {"scrollbar", gui::WidgetType::Scrollbar}, {"editbox", gui::WidgetType::EditBox},
        {"slider", gui::WidgetType::Slider},       {"range_slider", gui::WidgetType::RangeSlider},
        {"progress_bar", gui::WidgetType::ProgressBar}, {"check_box", gui::WidgetType::CheckBox},
        {"dropdown_list", gui::WidgetType::DropdownList}, {"scroll_box", gui::WidgetType::ScrollBox},
        {"color_selector", gui::WidgetType::ColorSelector}, {"controller_xy", gui::WidgetType::ControllerXY},
        {"drag", gui::WidgetType::Drag},           {"tree", gui::WidgetType::Tree},
        {"separator", gui::WidgetType::Separator}, {"group_box", gui::WidgetType::GroupBox},
        {"radio_buttons", gui::WidgetType::RadioButtons}, {"multiselect_list", gui::WidgetType::MultiselectList},
        {"knob", gui::WidgetType::Knob},           {"split", gui::WidgetType::Split},
        {"tabs", gui::WidgetType::Tabs},           {"table", gui::WidgetType::Graph},
        {"image", gui::WidgetType::Image},         {"empty", gui::WidgetType::Empty},
        {"flow", gui::WidgetType::Flow},           {"grid", gui::WidgetType::Grid},
    };
    for (const auto& [name, kind] : kinds) {
        gui::XmlLayout layout = load(std::string("<layout><") + name + " id=\"w\"/></layout>");
        EXPECT_NE(layout.getElement("w", kind), nullptr) << name;
    }
}

TEST_F(ElementCreation, ChildrenComeBeforeOrAfterTheAttributesAsTheElementNeeds) {
    // A flow makes its children before its attributes: the flow's id is recorded last. A group
    // box applies its attributes first: its child's id is recorded last.
    gui::XmlLayout layout = load(R"(<layout>
        <flow id="x"><empty id="x"/></flow>
        <group_box id="y"><empty id="y"/></group_box>
      </layout>)");
    EXPECT_EQ(layout.getElementById("x")->getType(), gui::WidgetType::Flow);
    EXPECT_EQ(layout.getElementById("y")->getType(), gui::WidgetType::Empty);
}

}  // namespace
