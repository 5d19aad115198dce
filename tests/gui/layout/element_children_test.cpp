// Elements whose child elements describe more than widgets: split panes, scroll box content,
// tabs, tables, dropdown items and radio options.

#include <gtest/gtest.h>

#include "gui/components/table.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/radio_buttons.h"
#include "gui/widgets/buffered.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/split.h"
#include "gui/widgets/tabs.h"
#include "gui/widgets/button.h"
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
    EXPECT_EQ(as<gui::Split>(layout, "plain")->mode(), gui::SplitMode::Stretch);
    EXPECT_EQ(as<gui::Split>(layout, "manual")->mode(), gui::SplitMode::Manual);
    EXPECT_EQ(as<gui::Split>(layout, "from_set")->mode(), gui::SplitMode::Manual);
    EXPECT_EQ(as<gui::Split>(layout, "bad")->mode(), gui::SplitMode::Stretch);
}

TEST_F(AttributeSplit, SplitPositions) {
    struct Row {
        const char* value;
        bool relative;
        bool fromEnd;
        float requested;
    };
    for (const Row& row : {Row{"30%", true, false, 0.3f}, Row{"-30%", true, true, -0.3f}, Row{"250", false, false, 250.0f},
                           Row{"30 %", true, false, 0.3f}}) {
        container->clearChildren();
        XmlLayout layout = load(std::string(R"(<layout><split id="s" splitpos=")") + row.value + "\"/></layout>");
        EXPECT_TRUE(warnings.empty()) << row.value;
        auto split = as<gui::Split>(layout, "s");
        EXPECT_EQ(split->isRelative(), row.relative) << row.value;
        EXPECT_EQ(split->isFromEnd(), row.fromEnd) << row.value;
        EXPECT_FLOAT_EQ(split->getRequestedSplitPos(), row.requested) << row.value;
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
    auto split = as<gui::Split>(layout, "s");
    EXPECT_EQ(split->getFirst()->backgroundColor, (Vec4f{0, 1, 0, 1}));
    EXPECT_EQ(split->getSecond()->backgroundColor, (Vec4f{1, 0, 0, 1}));
    EXPECT_FALSE(split->getSecond()->isBuffered());
    EXPECT_EQ(split->getSecond()->dimensions.x, 10);
    EXPECT_EQ(layout.getElementById("in_first")->parent.lock(), split->getFirst());
    EXPECT_EQ(layout.getElementById("in_second")->parent.lock(), split->getSecond());
    EXPECT_EQ(layout.getElementById("ignored_second_first"), nullptr);
    EXPECT_EQ(layout.getElementById("ignored_other_child"), nullptr);
    EXPECT_EQ(split->children.size(), 2u);
}

TEST_F(AttributeSplit, OnlyTheSecondPane) {
    XmlLayout layout = load(R"(<layout><split id="s"><second><empty/></second></split></layout>)");
    auto split = as<gui::Split>(layout, "s");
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
    auto tabs = as<gui::Tabs>(layout, "t");
    ASSERT_EQ(tabs->tabs().size(), 3u);
    std::vector<const gui::Tabs::Tab*> tab;
    for (const gui::Tabs::Tab& t : tabs->tabs()) tab.push_back(&t);
    EXPECT_EQ(tab[0]->name, "a");
    EXPECT_EQ(tab[0]->label, "TAB_A");
    EXPECT_FALSE(tab[0]->button.lock()->hasIcon());
    EXPECT_EQ(tab[0]->button.lock()->tooltip(), nullptr);
    // Headless there is no texture cache, so the icon is there without a picture.
    EXPECT_EQ(tab[1]->button.lock()->iconScale(), 1.5f);
    EXPECT_NE(tab[1]->button.lock()->tooltip(), nullptr);
    EXPECT_FALSE(tab[2]->button.lock()->hasIcon());
    // What a tab shows is arranged in code: the bar holds the three buttons and nothing else.
    ASSERT_EQ(tabs->children.size(), 1u);
    EXPECT_EQ(tabs->bar()->children.size(), 3u);
    EXPECT_TRUE(tabs->verticalMode());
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
    auto table = as<gui::Table>(layout, "t");
    EXPECT_EQ(table->getType(), gui::WidgetType::Graph);
    ASSERT_EQ(table->columnCount(), 2u);
    ASSERT_EQ(table->rowCount(), 3u);
    EXPECT_EQ(std::get<std::string>(table->cellAt({1, 2}).value), "x");
    // A cell without a value shows 0; a style names only what it sets.
    const gui::Table::Cell& first = table->cellAt({0, 0});
    EXPECT_EQ(std::get<i32>(first.value), 0);
    ASSERT_TRUE(first.style);
    EXPECT_EQ(first.style->text, (Vec4f{0, 0, 1, 1}));
    EXPECT_EQ(first.style->background, (Vec4f{0, 0, 0, 0}));
    EXPECT_FALSE(table->cellAt({1, 0}).style);
    EXPECT_EQ(table->rowHeaderBorderColor, (Vec4f{1, 1, 1, 1}));
    EXPECT_EQ(table->columnHeaderBorderColor, (Vec4f{0, 0, 0, 0}));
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
    auto table = as<gui::Table>(layout, "t");
    EXPECT_EQ(table->headerStyle.background, (Vec4f{0x11 / 255.0f, 0x11 / 255.0f, 0x11 / 255.0f, 1}));
    // A later style of the same target replaces the earlier one.
    EXPECT_EQ(table->cellStyle.text, (Vec4f{0x33 / 255.0f, 0x33 / 255.0f, 0x33 / 255.0f, 1}));
    EXPECT_EQ(table->columnCount(), 1u);
    EXPECT_EQ(table->rowCount(), 1u);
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
    auto list = as<gui::DropdownList>(layout, "d");
    EXPECT_EQ(list->dimensions.x, 120);
    EXPECT_EQ(layout.getElementById("ignored"), nullptr);
    const auto& items = list->items();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].key, "a");
    EXPECT_EQ(items[0].text, "OPTION_A");
    EXPECT_TRUE(items[0].translate);
    EXPECT_EQ(items[1].text, "Plain");
    EXPECT_FALSE(items[1].translate);
    EXPECT_EQ(items[1].iconColor, (Vec3f{1, 0.5f, 0}));
    EXPECT_TRUE(items[1].coloredIcon);
    EXPECT_EQ(items[2].text, "KEY_LAST");
    EXPECT_TRUE(items[2].translate);
    EXPECT_EQ(items[3].text, "Text last");
    EXPECT_FALSE(items[3].translate);
    EXPECT_EQ(items[4].key, "e");
    EXPECT_FALSE(items[4].iconColor);
    EXPECT_TRUE(list->getSelectedKey().empty());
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
