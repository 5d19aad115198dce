// Elements whose child elements describe more than widgets: split panes, scroll box content,
// tabs, tables, dropdown items and radio options.

#include <gtest/gtest.h>

#include "gui/widgets/check_box.h"
#include "gui/widgets/radio_buttons.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/text.h"
#include "layout_test_support.h"

namespace {

using gui::XmlLayout;
using gui_test::invalidValue;
using gui_test::LayoutFixture;
using gui_test::unknownAttribute;
using Strings = std::vector<std::string>;

template <class T>
Shared<T> as(const XmlLayout& layout, std::string_view id) {
    auto widget = std::dynamic_pointer_cast<T>(layout.getElementById(id));
    EXPECT_TRUE(widget) << id;
    return widget;
}

// ---- split ----

class AttributeSplit : public LayoutFixture {};

TEST_F(AttributeSplit, ModeIsReadBeforeTheSplitIsMade) {
    XmlLayout layout = load(R"(<layout>
        <params name="manual" mode="manual"/>
        <split id="plain"/>
        <split id="manual" mode="manual"/>
        <split id="from_set" params="manual"/>
        <split id="bad" mode="fixed"/>
      </layout>)");
    // The bad mode is reported once, by the pass that reads it.
    EXPECT_EQ(warnings, (Strings{invalidValue("fixed", "mode")}));
    EXPECT_EQ(as<gui::SplitStandIn>(layout, "plain")->mode, gui::SplitMode::Stretch);
    EXPECT_EQ(as<gui::SplitStandIn>(layout, "manual")->mode, gui::SplitMode::Manual);
    EXPECT_EQ(as<gui::SplitStandIn>(layout, "from_set")->mode, gui::SplitMode::Manual);
    EXPECT_EQ(as<gui::SplitStandIn>(layout, "bad")->mode, gui::SplitMode::Stretch);
    EXPECT_EQ(as<gui::SplitStandIn>(layout, "manual")->attribute("mode"), std::nullopt);
}

TEST_F(AttributeSplit, SplitPositions) {
    for (const char* value : {"30%", "-30%", "250", "30 %"}) {
        container->clearChildren();
        XmlLayout layout = load(std::string(R"(<layout><split id="s" splitpos=")") + value + "\"/></layout>");
        EXPECT_TRUE(warnings.empty()) << value;
        EXPECT_EQ(as<gui::SplitStandIn>(layout, "s")->attribute("splitpos"), value);
    }
}

TEST_F(AttributeSplit, PaneElementsFillTheirPanes) {
    XmlLayout layout = load(R"(<layout>
        <split id="s" dimensions="200 100">
          <second bgcolor="#ff0000" buffered="0" rounded="1" width="10">
            <flow id="in_second"/>
          </second>
          <first bgcolor="#00ff00" colour="x"><empty id="in_first"/></first>
          <first><empty id="ignored_second_first"/></first>
          <flow id="ignored_other_child"/>
        </split>
      </layout>)");
    EXPECT_EQ(warnings, (Strings{unknownAttribute("colour", "x")}));
    auto split = as<gui::SplitStandIn>(layout, "s");
    EXPECT_EQ(split->getFirst()->attribute("bgcolor"), "#00ff00");
    EXPECT_EQ(split->getSecond()->attribute("bgcolor"), "#ff0000");
    // Rounding is one setting of both panes.
    EXPECT_EQ(split->getFirst()->attribute("rounded"), "1");
    EXPECT_EQ(split->getSecond()->attribute("rounded"), "1");
    EXPECT_EQ(split->getSecond()->dimensions.x, 10);
    EXPECT_EQ(layout.getElementById("in_first")->parent.lock(), split->getFirst());
    EXPECT_EQ(layout.getElementById("in_second")->parent.lock(), split->getSecond());
    EXPECT_EQ(layout.getElementById("ignored_second_first"), nullptr);
    EXPECT_EQ(layout.getElementById("ignored_other_child"), nullptr);
    EXPECT_EQ(split->children.size(), 2u);
}

TEST_F(AttributeSplit, OnlyTheSecondPane) {
    XmlLayout layout = load(R"(<layout><split id="s"><second><empty/></second></split></layout>)");
    auto split = as<gui::SplitStandIn>(layout, "s");
    EXPECT_TRUE(split->getFirst()->children.empty());
    EXPECT_EQ(split->getSecond()->children.size(), 1u);
}

// ---- scroll box ----

TEST_F(AttributeSplit, ScrollBoxScrollsItsLastChild) {
    XmlLayout layout = load(R"(<layout>
        <scroll_box id="box"><empty/><flow id="content"/></scroll_box>
        <scroll_box id="empty_box"/>
      </layout>)");
    EXPECT_EQ(layout.get<gui::ScrollBox>("box")->getScrolledContent(), layout.getElementById("content"));
    EXPECT_EQ(layout.get<gui::ScrollBox>("empty_box")->getScrolledContent(), nullptr);
}

// ---- tabs ----

class AttributeTabs : public LayoutFixture {};

TEST_F(AttributeTabs, TabChildrenBecomeTabs) {
    XmlLayout layout = load(R"(<layout><tabs id="t" vertical_mode="1">
        <tab name="a" translation="TAB_A"/>
        <tab name="b" translation="TAB_B" icon="icons/b.webp" icon_scale="1.5" tooltip="TIP_B"><flow/></tab>
        <tab name="c" icon_scale="1.5" params="x" colour="red"/>
        <button id="not_a_tab"/>
        <include src="other.xml"/>
        <params name="p"/>
      </tabs></layout>)");
    EXPECT_EQ(warnings, (Strings{invalidValue("x", "params"), invalidValue("red", "colour"),
                                 invalidValue("button", "tabs"), invalidValue("include", "tabs"),
                                 invalidValue("params", "tabs")}));
    EXPECT_EQ(layout.getElementById("not_a_tab"), nullptr);
    auto tabs = as<gui::TabsStandIn>(layout, "t");
    ASSERT_EQ(tabs->tabs.size(), 3u);
    EXPECT_EQ(tabs->tabs[0].name, "a");
    EXPECT_EQ(tabs->tabs[0].labelKey, "TAB_A");
    EXPECT_EQ(tabs->tabs[0].icon, "");
    EXPECT_EQ(tabs->tabs[0].iconScale, 0.7f);
    EXPECT_EQ(tabs->tabs[0].tooltip, "");
    EXPECT_EQ(tabs->tabs[1].icon, "icons/b.webp");
    EXPECT_EQ(tabs->tabs[1].iconScale, 1.5f);
    EXPECT_EQ(tabs->tabs[1].tooltip, "TIP_B");
    EXPECT_EQ(tabs->tabs[2].icon, "");
    // What a tab shows is arranged in code: nothing inside a tab element is created.
    EXPECT_TRUE(tabs->children.empty());
    EXPECT_EQ(tabs->attribute("vertical_mode"), "1");
}

// ---- table ----

class AttributeTable : public LayoutFixture {};

TEST_F(AttributeTable, HeadersAndCellsMakeTheGrid) {
    XmlLayout layout = load(R"(<layout><table id="t" row_header_border_color="#fff">
        <col text="A"/><col text="B" tooltip="second column"/>
        <row text="1"><style background_color="#f00"/><style text_color="#0f0"/></row>
        <row text="2"/><row text="3"/>
        <cell col="1" row="2" value="x"/>
        <cell col="0" row="0"><style text_color="#00f"/></cell>
        <cell col="2" row="0" value="outside"/>
        <cell col="0" row="3" value="outside"/>
      </table></layout>)");
    EXPECT_EQ(warnings, (Strings{invalidValue("col 2 row 0", "cell"), invalidValue("col 0 row 3", "cell")}));
    auto table = as<gui::TableStandIn>(layout, "t");
    EXPECT_EQ(table->getType(), gui::WidgetType::Graph);
    ASSERT_EQ(table->columnHeaders.size(), 2u);
    ASSERT_EQ(table->rowHeaders.size(), 3u);
    EXPECT_EQ(table->columnHeaders[1].tooltip, "second column");
    // The second style of a header replaces the first.
    ASSERT_TRUE(table->rowHeaders[0].style);
    EXPECT_EQ(table->rowHeaders[0].style->background, (Vec4f{0, 0, 0, 0}));
    EXPECT_EQ(table->rowHeaders[0].style->text, (Vec4f{0, 1, 0, 1}));
    EXPECT_EQ(std::get<std::string>(table->cellAt(1, 2)->value), "x");
    // A cell without a value shows 0; a style names only what it sets.
    const gui::TableCell* first = table->cellAt(0, 0);
    EXPECT_EQ(std::get<i32>(first->value), 0);
    ASSERT_TRUE(first->style);
    EXPECT_EQ(*first->style, (gui::TableStyle{{}, {}, {}, {0, 0, 1, 1}}));
    EXPECT_EQ(table->attribute("row_header_border_color"), "#fff");
}

TEST_F(AttributeTable, StylesAndRefusedChildren) {
    XmlLayout layout = load(R"(<layout><table id="t">
        <style target="headers" background_color="#111"/>
        <style target="cells" text_color="#222"/>
        <style target="cells" text_color="#333" border="1"/>
        <style background_color="#444"/>
        <style target="rows"/>
        <row text="r" colour="x"><cell/></row>
        <col><style text_color="nope"/></col>
        <cell row="-1" col="a" extra="1"><row/></cell>
        <include src="x.xml"/>
        <params name="p"/>
        <button/>
      </table></layout>)");
    EXPECT_EQ(warnings, (Strings{
                            invalidValue("1", "border"),
                            invalidValue("", "style target"),
                            invalidValue("rows", "style target"),
                            invalidValue("x", "colour"),
                            invalidValue("cell", "row/col"),
                            invalidValue("nope", "text_color"),
                            invalidValue("-1", "row"),
                            invalidValue("a", "col"),
                            invalidValue("1", "extra"),
                            invalidValue("row", "cell"),
                            invalidValue("include", "table"),
                            invalidValue("params", "table"),
                            invalidValue("button", "table"),
                        }));
    auto table = as<gui::TableStandIn>(layout, "t");
    ASSERT_TRUE(table->headerStyle && table->cellStyle);
    EXPECT_EQ(table->headerStyle->background, (Vec4f{0x11 / 255.0f, 0x11 / 255.0f, 0x11 / 255.0f, 1}));
    // A later style of the same target replaces the earlier one.
    EXPECT_EQ(table->cellStyle->text, (Vec4f{0x33 / 255.0f, 0x33 / 255.0f, 0x33 / 255.0f, 1}));
    EXPECT_EQ(table->columnHeaders[0].style->text, (Vec4f{0, 0, 0, 0}));
    EXPECT_EQ(table->cellAt(0, 0)->row, 0u);
}

// ---- dropdown items and radio options ----

class AttributeItems : public LayoutFixture {};

TEST_F(AttributeItems, DropdownItemsKeepTheirKeys) {
    XmlLayout layout = load(R"(<layout><dropdown_list id="d" width="120">
        <cell name="a" translation="OPTION_A"/>
        <cell name="b" text="Plain" icon="icons/b.webp" icon_color="1 0.5 0 0.5" colored_icon="1"/>
        <cell name="c" text="Text first" translation="KEY_LAST"/>
        <cell name="d" translation="KEY_FIRST" text="Text last"/>
        <cell name="only_a_name"/>
        <cell text="only a text"/>
        <cell name="e" text="E" colored_icon="maybe" icon_color="orange" size="3"/>
        <button id="ignored"/>
      </dropdown_list></layout>)");
    EXPECT_EQ(warnings, (Strings{invalidValue("maybe", "colored_icon"), invalidValue("orange", "icon_color"),
                                 invalidValue("3", "size")}));
    auto list = as<gui::DropdownListStandIn>(layout, "d");
    EXPECT_EQ(list->dimensions.x, 120);
    EXPECT_EQ(layout.getElementById("ignored"), nullptr);
    ASSERT_EQ(list->items.size(), 5u);
    EXPECT_EQ(list->items[0].text, "OPTION_A");
    EXPECT_TRUE(list->items[0].textIsKey);
    EXPECT_EQ(list->items[1].text, "Plain");
    EXPECT_FALSE(list->items[1].textIsKey);
    EXPECT_EQ(list->items[1].iconPath, "icons/b.webp");
    EXPECT_EQ(list->items[1].icon.tint, (Vec3f{1, 0.5f, 0}));
    EXPECT_TRUE(list->items[1].icon.colored);
    EXPECT_EQ(list->items[2].text, "KEY_LAST");
    EXPECT_TRUE(list->items[2].textIsKey);
    EXPECT_EQ(list->items[3].text, "Text last");
    EXPECT_FALSE(list->items[3].textIsKey);
    EXPECT_EQ(list->items[4].name, "e");
    EXPECT_FALSE(list->items[4].icon.tint);
}

TEST_F(AttributeItems, RadioOptionsAreReadBeforeTheWidget) {
    XmlLayout layout = load(R"(<layout><radio_buttons id="r" margin="3">
        <cell name="x" translation="OPT_X" tooltip="T"/>
        <cell name="y" text="Y" color="red"/>
        <cell name="z"/>
        <button id="ignored_button"/>
      </radio_buttons></layout>)");
    EXPECT_EQ(warnings, (Strings{invalidValue("cell", "color")}));
    auto radio = as<gui::RadioButtons>(layout, "r");
    EXPECT_EQ(radio->marginLeft, 3);
    // Two options; the "button" child is not one, and no child element became a widget.
    ASSERT_NE(radio->optionBox(1), nullptr);
    EXPECT_EQ(radio->optionBox(2), nullptr);
    EXPECT_EQ(layout.getElementById("ignored_button"), nullptr);
    // Without language tables a key translates to itself.
    EXPECT_EQ(radio->optionBox(0)->labelWidget()->getText(), "OPT_X");
    EXPECT_EQ(radio->optionBox(1)->labelWidget()->getText(), "Y");
    radio->select("y", false);
    EXPECT_EQ(radio->getSelected(), "y");
}

}  // namespace
