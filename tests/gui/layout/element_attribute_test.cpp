// The own attributes of the table, the flow and the grid
// with their effects. The display widgets' attributes are in display_attribute_test.cpp, the
// controls' in control_attribute_test.cpp.

#include <gtest/gtest.h>

#include <optional>

#include "gui/components/table.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/grid.h"
#include "gui/widgets/slider.h"
#include "layout_test_support.h"

namespace {

using gui::XmlLayout;
using gui_test::invalidValue;
using gui_test::LayoutFixture;
using gui_test::unknownAttribute;
using Strings = std::vector<std::string>;

class AttributeTables : public LayoutFixture {
protected:
    // One element with one attribute; the element's widget.
    Shared<gui::Widget> element(const std::string& name, const std::string& attribute, const std::string& value) {
        container->clearChildren();
        layout = load("<layout><" + name + " id=\"x\" " + attribute + "=\"" + value + "\"/></layout>");
        return layout.getElementById("x");
    }

    XmlLayout layout;
};

TEST_F(AttributeTables, TableBorderColours) {
    auto table = std::dynamic_pointer_cast<gui::Table>(element("table", "column_header_border_color", "#f00"));
    ASSERT_TRUE(table);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(table->columnHeaderBorderColor, (Vec4f{1, 0, 0, 1}));
    // Attributes that an element owns do not reach the widget base.
    EXPECT_EQ(table->backgroundColor, (Vec4f{0, 0, 0, 0}));
    table = std::dynamic_pointer_cast<gui::Table>(element("table", "row_header_border_color", "#000"));
    EXPECT_EQ(table->rowHeaderBorderColor, (Vec4f{0, 0, 0, 1}));

    const std::pair<const char*, const char*> invalid[] = {
        {"column_header_border_color", "~undefined_theme_colour"},
        {"row_header_border_color", "000"},
    };
    for (const auto& [name, value] : invalid) {
        table = std::dynamic_pointer_cast<gui::Table>(element("table", name, value));
        Strings expected;
        if (std::string_view(value).starts_with("~"))
            expected.push_back("Requested invalid color name: " + std::string(value + 1));
        expected.push_back(invalidValue(value, name));
        EXPECT_EQ(warnings, expected) << name;
        EXPECT_EQ(table->columnHeaderBorderColor, (Vec4f{0, 0, 0, 0})) << name;
        EXPECT_EQ(table->rowHeaderBorderColor, (Vec4f{0, 0, 0, 0})) << name;
    }
}

TEST_F(AttributeTables, EveryElementPassesOtherNamesToTheCommonAttributes) {
    for (const char* name :
         {"button", "text", "label", "editbox", "check_box", "drag", "image", "group_box", "slider", "range_slider",
          "progress_bar", "rectangle", "scrollbar", "scroll_box", "separator", "color_selector", "controller_xy",
          "tabs", "table", "split", "empty", "tree", "radio_buttons", "multiselect_list", "knob", "dropdown_list",
          "flow", "grid"}) {
        auto widget = element(name, "width", "64");
        EXPECT_TRUE(warnings.empty()) << name;
        EXPECT_EQ(widget->dimensions.x, 64) << name;
        element(name, "ptSize", "12");
        EXPECT_EQ(warnings, (Strings{unknownAttribute("ptSize", "12")})) << name;
    }
    // The elements without attributes of their own know none of the others' names.
    for (const char* name : {"empty", "tree", "radio_buttons", "multiselect_list", "knob", "dropdown_list"}) {
        element(name, "text", "x");
        EXPECT_EQ(warnings, (Strings{unknownAttribute("text", "x")})) << name;
    }
}

TEST_F(AttributeTables, FlowAttributes) {
    auto flow = std::dynamic_pointer_cast<gui::Flow>(element("flow", "direction", "box_right"));
    EXPECT_EQ(flow->direction(), gui::FlowDirection::BoxRight);

    container->clearChildren();
    layout = load(R"(<layout><flow id="f" spacing="4.5" align_horiz="center" align_vert="bottom"
        inner_align_horiz="right" inner_align_vert="center" stretch_mode="parent" reposition_children="0"
        translucent="1" align_direct="false"/></layout>)");
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    flow = layout.get<gui::Flow>("f");
    EXPECT_EQ(flow->getSpacing(), 4.5f);
    EXPECT_EQ(flow->alignHoriz(), gui::AlignHoriz::Center);
    EXPECT_EQ(flow->alignVert(), gui::AlignVert::Bottom);
    EXPECT_EQ(flow->innerAlignHoriz(), gui::AlignHoriz::Right);
    EXPECT_EQ(flow->innerAlignVert(), gui::AlignVert::Center);
    EXPECT_EQ(flow->stretchMode(), gui::StretchMode::Parent);
    EXPECT_FALSE(flow->repositionChildren());
    EXPECT_TRUE(flow->translucent);
    EXPECT_FALSE(flow->alignDirect());

    flow = std::dynamic_pointer_cast<gui::Flow>(element("flow", "align_direct", "1"));
    EXPECT_TRUE(flow->alignDirect());

    const std::pair<const char*, const char*> invalid[] = {
        {"direction", "up"},        {"direction", "Down"},        {"spacing", "4px"},
        {"align_horiz", "centre"},  {"align_vert", "middle"},     {"inner_align_horiz", "top"},
        {"inner_align_vert", "left"}, {"stretch_mode", "all"},    {"reposition_children", "no"},
        {"align_direct", "yes"},    {"translucent", "glass"},
    };
    for (const auto& [name, value] : invalid) {
        flow = std::dynamic_pointer_cast<gui::Flow>(element("flow", name, value));
        EXPECT_EQ(warnings, (Strings{invalidValue(value, name)}));
        EXPECT_EQ(flow->direction(), gui::FlowDirection::Down);
        EXPECT_EQ(flow->getSpacing(), 0);
        EXPECT_EQ(flow->alignHoriz(), gui::AlignHoriz::Left);
        EXPECT_TRUE(flow->repositionChildren());
    }
}

TEST_F(AttributeTables, GridAttributes) {
    layout = load(R"(<layout><grid id="g" layout="3 2" spacing="6" row_heights="auto 40"
        column_widths="100 auto auto"/></layout>)");
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    auto grid = layout.get<gui::Grid>("g");
    EXPECT_EQ(grid->columns(), 3u);
    EXPECT_EQ(grid->rows(), 2u);
    EXPECT_EQ(grid->spacing(), 6);
    EXPECT_EQ(grid->rowHeights(), (std::vector<gui::SizeEntry>{{true, 1.0f}, {false, 40.0f}}));
    EXPECT_EQ(grid->columnWidths(), (std::vector<gui::SizeEntry>{{false, 100.0f}, {true, 1.0f}, {true, 1.0f}}));

    grid = std::dynamic_pointer_cast<gui::Grid>(element("grid", "rows", "4"));
    EXPECT_EQ(grid->rows(), 4u);
    grid = std::dynamic_pointer_cast<gui::Grid>(element("grid", "columns", "5"));
    EXPECT_EQ(grid->columns(), 5u);

    const std::pair<const char*, const char*> invalid[] = {
        {"layout", "3"},       {"layout", "3 2 1"},    {"layout", "0 2"},          {"rows", "0"},
        {"columns", "0"},      {"columns", "-3"},      {"rows", "2.5"},            {"spacing", "wide"},
        {"row_heights", "auto  40"}, {"column_widths", "auto, 40"}, {"column_widths", "40px"},
    };
    for (const auto& [name, value] : invalid) {
        grid = std::dynamic_pointer_cast<gui::Grid>(element("grid", name, value));
        EXPECT_EQ(warnings, (Strings{invalidValue(value, name)}));
        EXPECT_FALSE(grid->columns() || grid->rows());
        EXPECT_TRUE(grid->rowHeights().empty() && grid->columnWidths().empty());
        EXPECT_EQ(grid->spacing(), 0);
    }
}

TEST_F(AttributeTables, GridCountsStopAtTheMaximum) {
    // Every layout pass walks all the tracks: a count from outside must not reach billions.
    const std::string max = std::to_string(gui::Grid::MaxLayoutCount);
    const std::string past = std::to_string(gui::Grid::MaxLayoutCount + 1);
    struct Case {
        std::string attribute, value;
        std::optional<u32> columns, rows;  // unset: the value is refused
    };
    const u32 n = gui::Grid::MaxLayoutCount;
    const Case cases[] = {
        {"columns", max, n, {}},
        {"columns", past, {}, {}},
        {"columns", "4294967295", {}, {}},
        {"rows", max, {}, n},
        {"rows", past, {}, {}},
        {"rows", "4294967295", {}, {}},
        {"layout", max + " " + max, n, n},
        {"layout", past + " 1", {}, {}},
        {"layout", "1 " + past, {}, {}},
        {"layout", "4294967295 4294967295", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute + "=" + c.value);
        auto grid = std::dynamic_pointer_cast<gui::Grid>(element("grid", c.attribute, c.value));
        ASSERT_TRUE(grid);
        const bool refused = !c.columns && !c.rows;
        EXPECT_EQ(warnings, refused ? Strings{invalidValue(c.value, c.attribute)} : Strings{});
        EXPECT_EQ(grid->columns(), c.columns);
        EXPECT_EQ(grid->rows(), c.rows);
        settle();
    }
}

TEST_F(AttributeTables, AttributeOrderDecidesBetweenRelatedSettings) {
    // Attributes apply in order, so the last one written is the one in force.
    layout = load(R"(<layout><slider id="s" horizontal="false" vertical="false"/></layout>)");
    EXPECT_TRUE(layout.get<gui::Slider>("s")->isHorizontal());
    container->clearChildren();
    layout = load(R"(<layout><slider id="s" vertical="false" horizontal="false"/></layout>)");
    EXPECT_FALSE(layout.get<gui::Slider>("s")->isHorizontal());
}

}  // namespace
