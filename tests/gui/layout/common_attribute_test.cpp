// The attributes every element takes.

#include <gtest/gtest.h>

#include "layout_test_support.h"

namespace {

using gui::XmlLayout;
using gui_test::invalidValue;
using gui_test::LayoutFixture;
using gui_test::unknownAttribute;
using Strings = std::vector<std::string>;

class AttributeCommon : public LayoutFixture {
protected:
    // One "empty" element with the attributes, its widget and the warnings.
    Shared<gui::Widget> element(const std::string& attributes) {
        layout = load("<layout><empty id=\"e\" " + attributes + "/></layout>");
        return layout.getElementById("e");
    }

    XmlLayout layout;
};

TEST_F(AttributeCommon, DimensionsAsTwoNumbers) {
    struct Case {
        const char* value;
        Vec2f dimensions;
        bool valid;
    };
    const Case cases[] = {
        {"200 40", {200, 40}, true},
        {"  12.5\t7 ", {12.5f, 7}, true},
        {"200", {0, 0}, false},
        // Everything written must be read: a third number or a unit is a mistake in the file.
        {"200 40 10", {0, 0}, false},
        {"200px 40", {0, 0}, false},
        {"nan 40", {0, 0}, false},
        {"~", {0, 0}, false},
        {"", {0, 0}, false},
    };
    for (const Case& c : cases) {
        container->clearChildren();
        auto widget = element(std::string("dimensions=\"") + c.value + "\"");
        EXPECT_EQ(widget->dimensions, c.dimensions) << c.value;
        EXPECT_EQ(warnings, c.valid ? Strings{} : Strings{invalidValue(c.value, "dimensions")}) << c.value;
    }
}

TEST_F(AttributeCommon, DimensionsOfAnotherWidgetWaitForTheEndOfTheFile) {
    layout = load(R"(<layout>
        <empty id="copy" dimensions="~source"/>
        <empty id="source" dimensions="120 30"/>
        <empty id="orphan" dimensions="~nobody"/>
      </layout>)");
    EXPECT_EQ(warnings, (Strings{invalidValue("nobody", "dimensions")}));
    settle();
    EXPECT_EQ(layout.getElementById("copy")->dimensions, (Vec2f{120, 30}));

    // The copy follows the source at each of its layouts, while the source exists.
    auto source = layout.getElementById("source");
    source->setDimensions({50, 60});
    layout.getElementById("copy")->markDirty();
    settle();
    EXPECT_EQ(layout.getElementById("copy")->dimensions, (Vec2f{50, 60}));
    source->removeFromParent();
    source.reset();
    layout.getElementById("copy")->markDirty();
    settle();
    EXPECT_EQ(layout.getElementById("copy")->dimensions, (Vec2f{50, 60}));
}

TEST_F(AttributeCommon, IncludedFileLooksIdsUpAtItsOwnEnd) {
    resources["layouts/a.xml"] = R"(<layout>
        <empty id="early" dimensions="10 10"/>
        <include src="b.xml"/>
        <empty id="late" dimensions="20 20"/>
      </layout>)";
    resources["layouts/b.xml"] = R"(<layout>
        <empty id="sees_early" dimensions="~early"/>
        <empty id="misses_late" dimensions="~late"/>
      </layout>)";
    layout = loadFile("layouts/a.xml");
    EXPECT_EQ(warnings, (Strings{invalidValue("late", "dimensions")}));
    settle();
    EXPECT_EQ(layout.getElementById("sees_early")->dimensions, (Vec2f{10, 10}));
}

TEST_F(AttributeCommon, DimensionsFollowingTheParent) {
    auto widget = element(R"(dimensions="parent")");
    container->setMargin(10);
    settle();
    EXPECT_EQ(widget->dimensions, (Vec2f{380, 280}));
    container->setDimensions({100, 50});
    settle();
    EXPECT_EQ(widget->dimensions, (Vec2f{80, 30}));
}

TEST_F(AttributeCommon, LaterSizeAttributeReplacesAFollowingRule) {
    // Sets come after the element's own attributes, so each case writes the later value there.
    struct Case {
        const char* attributes;
        Vec2f dimensions;
    };
    const Case cases[] = {
        {R"(dimensions="parent" params="fixed")", {30, 40}},
        {R"(dimensions="parent" params="width30")", {30, 0}},
        {R"(dimensions="~other" params="fixed")", {30, 40}},
        {R"(width="parent" params="width30")", {30, 0}},
        {R"(dimensions="30 40" params="copy")", {7, 8}},
    };
    for (const Case& c : cases) {
        container->clearChildren();
        layout = load(std::string(R"(<layout>
            <params name="fixed" dimensions="30 40"/>
            <params name="width30" width="30"/>
            <params name="copy" dimensions="~other"/>
            <empty id="other" dimensions="7 8"/>
            <empty id="e" )") + c.attributes + "/></layout>");
        settle();
        EXPECT_EQ(layout.getElementById("e")->dimensions, c.dimensions) << c.attributes;
    }
}

TEST_F(AttributeCommon, WidthAndHeight) {
    struct Case {
        const char* attributes;
        Vec2f dimensions;
    };
    const Case cases[] = {
        {R"(dimensions="5 6" width="120")", {120, 6}},
        {R"(dimensions="5 6" height="70")", {5, 70}},
        {R"(width="parent")", {400, 0}},
        {R"(width="parent-20" height="parent - 100")", {380, 200}},
        {R"(height="parent+5")", {0, 305}},
        {R"(width="50" dimensions="1 2")", {1, 2}},
        {R"(dimensions="1 2" width="50")", {50, 2}},
    };
    for (const Case& c : cases) {
        container->clearChildren();
        auto widget = element(c.attributes);
        settle();
        EXPECT_EQ(widget->dimensions, c.dimensions) << c.attributes;
        EXPECT_TRUE(warnings.empty()) << c.attributes;
    }
}

TEST_F(AttributeCommon, MarginsInDocumentOrder) {
    auto widget = element(R"(margin="4" margin_top="10")");
    EXPECT_EQ((Vec4f{widget->marginLeft, widget->marginTop, widget->marginRight, widget->marginBottom}),
              (Vec4f{4, 10, 4, 4}));
    widget = element(R"(margin_top="10" margin="4" margin_left="1" margin_right="2" margin_bottom="3")");
    EXPECT_EQ((Vec4f{widget->marginLeft, widget->marginTop, widget->marginRight, widget->marginBottom}),
              (Vec4f{1, 4, 2, 3}));
}

TEST_F(AttributeCommon, RemainingAttributes) {
    auto widget = element(
        R"(position="3 4" visible="0" bgcolor="~accent" bgpadding="1 2 3 4" max_width="90" max_height="80")");
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(widget->position, (Vec2f{3, 4}));
    EXPECT_FALSE(widget->isVisible());
    EXPECT_EQ(widget->backgroundColor, root->getColor("accent"));
    EXPECT_EQ(widget->backgroundPadding, (Vec4f{1, 2, 3, 4}));
    EXPECT_EQ(widget->maxWidth, 90.0f);
    EXPECT_EQ(widget->maxHeight, 80.0f);
}

TEST_F(AttributeCommon, InvalidValuesChangeNothing) {
    struct Case {
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"visible", "yes"},      {"visible", "TRUE"}, {"position", "3"},     {"bgcolor", "~no_such_colour"},
        {"bgcolor", "#12345"},   {"bgpadding", "1 2 3"}, {"margin", "4px"}, {"margin_top", ""},
        {"width", "parent*2"},   {"height", "full"},  {"max_width", "wide"}, {"max_height", "inf"},
    };
    for (const Case& c : cases) {
        container->clearChildren();
        auto widget = element(std::string(c.name) + "=\"" + c.value + "\"");
        Strings expected;
        if (std::string_view(c.value) == "~no_such_colour") expected.push_back("Requested invalid color name: no_such_colour");
        expected.push_back(invalidValue(c.value, c.name));
        EXPECT_EQ(warnings, expected);
        EXPECT_TRUE(widget->isVisible());
        EXPECT_EQ(widget->position, (Vec2f{0, 0}));
        EXPECT_EQ(widget->backgroundColor, (Vec4f{0, 0, 0, 0}));
        EXPECT_EQ(widget->marginTop, 0);
        EXPECT_FALSE(widget->widthFromParent || widget->heightFromParent || widget->maxWidth || widget->maxHeight);
    }
}

TEST_F(AttributeCommon, UnknownNameIsReportedWithItsValue) {
    EXPECT_FALSE(layout.applyCommonAttribute(container, "colour", "red"));
    element(R"(colour="red" Width="3")");
    EXPECT_EQ(warnings, (Strings{unknownAttribute("colour", "red"), unknownAttribute("Width", "3")}));
    EXPECT_TRUE(layout.applyCommonAttribute(container, "visible", "maybe"));
}

TEST_F(AttributeCommon, BadgeMarksTheWidget) {
    auto widget = element(R"(dimensions="100 20" badge_new_name="anything")");
    EXPECT_TRUE(warnings.empty());
    ASSERT_EQ(widget->children.size(), 1u);
    settle();
    // Its right edge stays 2 inside the widget's, its top 2 below the widget's top.
    EXPECT_EQ(widget->children[0]->position.x + widget->children[0]->dimensions.x, 98);
    EXPECT_EQ(widget->children[0]->position.y, 2);
}

}  // namespace
