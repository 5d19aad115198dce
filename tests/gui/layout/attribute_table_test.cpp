// An element's attribute table: what a widget kind brings when it adds its element, and how the
// loader applies it (own rows first, the common attributes after, the usual warnings).

#include <gtest/gtest.h>

#include "gui/layout/attribute_table.h"
#include "gui/widgets/empty.h"
#include "layout_test_support.h"

namespace {

using gui_test::invalidValue;
using gui_test::unknownAttribute;
using Strings = std::vector<std::string>;

class ElementAttributeTable : public gui_test::LayoutFixture {
protected:
    void SetUp() override {
        gui_test::LayoutFixture::SetUp();
        // A kind whose table has a plain setter, one that refuses some values and one that reads
        // the attribute itself.
        gui::ElementRegistry::global().add(
            "panel", gui::buildContainerElement<gui::Empty>,
            {
                gui::attribute<gui::Empty>("wide", gui::parseNumber,
                                           [](gui::Empty& e, float v) { e.setDimensions({v, e.dimensions.y}); }),
                gui::attribute<gui::Empty>("tall", gui::parseNumber,
                                           [](gui::Empty& e, float v) {
                                               if (v < 0.0f) return false;
                                               e.setDimensions({e.dimensions.x, v});
                                               return true;
                                           }),
                gui::attribute<gui::Empty>("note", gui::parseText,
                                           [this](gui::Empty&, std::string_view v, const gui::AttributeValue& attr) {
                                               notes.push_back(std::string(attr.name) + "=" + std::string(v));
                                           }),
            });
    }
    void TearDown() override {
        gui::ElementRegistry::global().remove("panel");
        gui_test::LayoutFixture::TearDown();
    }

    Strings notes;
};

TEST_F(ElementAttributeTable, RowsApplyInDocumentOrderAndOtherNamesGoToTheCommonAttributes) {
    gui::XmlLayout layout = load(R"(<layout>
        <params name="late" wide="70" note="from set"/>
        <panel id="p" wide="40" tall="30" note="own" visible="0" colour="red" params="late"/>
      </layout>)");
    const Shared<gui::Widget> panel = layout.getElementById("p");
    ASSERT_NE(panel, nullptr);
    // The set comes after the element's own attributes and wins.
    EXPECT_EQ(panel->dimensions, (Vec2f{70, 30}));
    EXPECT_FALSE(panel->visible);
    EXPECT_EQ(notes, (Strings{"note=own", "note=from set"}));
    EXPECT_EQ(warnings, Strings{unknownAttribute("colour", "red")});
}

TEST_F(ElementAttributeTable, ValuesTheParserOrTheSetterRefusesAreWarnedAboutAndChangeNothing) {
    gui::XmlLayout layout = load(R"(<layout>
        <params name="bad" wide="x" tall="-5"/>
        <panel id="p" wide="10" tall="20" params="bad"/>
      </layout>)");
    EXPECT_EQ(layout.getElementById("p")->dimensions, (Vec2f{10, 20}));
    EXPECT_EQ(warnings, (Strings{invalidValue("x", "wide"), invalidValue("-5", "tall")}));
}

}  // namespace
