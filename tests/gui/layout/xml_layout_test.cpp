// The loader: document structure and its errors, includes, params sets, ids, deferred actions and
// the lookups.

#include <gtest/gtest.h>

#include <stdexcept>

#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "layout_test_support.h"

namespace {

using gui::WidgetType;
using gui::XmlLayout;
using gui_test::invalidValue;
using gui_test::LayoutFixture;
using gui_test::unknownAttribute;
using Strings = std::vector<std::string>;

// The message of the runtime error the callable raises; empty when it raises none.
template <class F>
std::string errorOf(F&& callable) {
    try {
        callable();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

class XmlLayoutDocument : public LayoutFixture {};

TEST_F(XmlLayoutDocument, DocumentsWithoutALayoutOrWithBrokenXmlAreRefused) {
    struct Case {
        const char* xml;
        const char* error;
    };
    const Case cases[] = {
        {"<Layout><flow/></Layout>", "XML <layout> not found"},
        {"<screen/>", "XML <layout> not found"},
        // Only a top-level "layout" counts.
        {"<root><layout><flow/></layout></root>", "XML <layout> not found"},
        {"", "XML parse error: "},
        {"<layout><flow></layout>", "XML parse error: "},
        {"<layout><flow a=\"1\" a2></flow></layout>", "XML parse error: "},
    };
    for (const Case& c : cases) {
        const std::string error = errorOf([&] { load(c.xml); });
        EXPECT_TRUE(error.starts_with(c.error)) << c.xml << " gave \"" << error << "\"";
        EXPECT_TRUE(container->children.empty()) << c.xml;
    }

    // Nesting is bounded by the parser, before any widget is made.
    std::string deep = "<layout>";
    for (int i = 0; i < 500; ++i) deep += "<empty>";
    for (int i = 0; i < 500; ++i) deep += "</empty>";
    deep += "</layout>";
    EXPECT_TRUE(errorOf([&] { load(deep); }).starts_with("XML parse error: "));
    EXPECT_TRUE(container->children.empty());
}

TEST_F(XmlLayoutDocument, DeclarationTextAndCommentsAreSkipped) {
    XmlLayout layout = load(R"(<?xml version="1.0" encoding="UTF-8"?>
        <!-- before -->
        <layout ignored="yes">
          some text
          <flow id="a"/>
          <!-- between -->
          <empty id="b"/>
        </layout>
        <layout><flow id="second_layout"/></layout>)");
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    ASSERT_EQ(container->children.size(), 2u);
    EXPECT_EQ(container->children[0]->getType(), WidgetType::Flow);
    EXPECT_EQ(container->children[1]->getType(), WidgetType::Empty);
    EXPECT_EQ(layout.getElementById("second_layout"), nullptr);

    load("<layout/>");
    EXPECT_EQ(container->children.size(), 2u);
}

TEST_F(XmlLayoutDocument, UnknownElementIsSkippedWithItsSubtree) {
    XmlLayout layout = load(R"(<layout><flow id="outer">
        <flow id="before"/>
        <widget id="unknown"><flow id="inside_unknown"/></widget>
        <flow id="after"/>
        <Flow id="capitalised"/>
      </flow></layout>)");
    EXPECT_EQ(warnings, (Strings{"Unknown element name \"widget\"", "Unknown element name \"Flow\""}));
    auto outer = layout.get<gui::Flow>("outer");
    ASSERT_EQ(outer->children.size(), 2u);
    EXPECT_EQ(outer->children[1], layout.getElementById("after"));
    EXPECT_EQ(layout.getElementById("inside_unknown"), nullptr);
}

TEST_F(XmlLayoutDocument, MissingFileNamesItsPath) {
    EXPECT_EQ(errorOf([&] { loadFile("layouts/none.xml"); }), "XML layout cannot be loaded. Path: layouts/none.xml");
}

TEST_F(XmlLayoutDocument, ParentMustBeSharedOwned) {
    gui_test::TestWidget loose(container);
    EXPECT_THROW(gui::loadLayout(loose, "layouts/a.xml"), std::bad_weak_ptr);
}

TEST_F(XmlLayoutDocument, FlowPositionWrittenInTheFileDoesNotLast) {
    XmlLayout layout = load(R"(<layout><flow id="f" position="10 10"/></layout>)");
    EXPECT_EQ(layout.getElementById("f")->position, (Vec2f{0, 0}));
}

TEST_F(XmlLayoutDocument, DefaultPointSizeGoesBeforeTheElementsOwn) {
    XmlLayout layout;
    layout.setDefaultPtSize(16);
    capture([&] {
        layout.parse(container, R"(<layout>
            <text id="plain"/><text id="own" ptsize="12"/><label id="label"/><button id="button"/>
            <editbox id="box"/></layout>)");
    });
    EXPECT_EQ(layout.get<gui::Text>("plain")->getPtSize(), 16u);
    EXPECT_FALSE(layout.get<gui::Text>("plain")->labelMode());
    EXPECT_EQ(layout.get<gui::Text>("own")->getPtSize(), 12u);
    EXPECT_EQ(layout.get<gui::Text>("label")->getPtSize(), 16u);
    EXPECT_TRUE(layout.get<gui::Text>("label")->labelMode());
    EXPECT_EQ(layout.get<gui::Button>("button")->label().getPtSize(), 16u);
    // The edit box keeps its own default size.
    EXPECT_EQ(layout.get<gui::EditBox>("box")->ptSize(), 12u);
}

// ---- includes ----

class XmlLayoutInclude : public LayoutFixture {};

TEST_F(XmlLayoutInclude, PathIsRelativeToTheIncludingFileAndIdsAreShared) {
    resources["layouts/card/a.xml"] =
        R"(<layout><flow id="first"/><include src="parts/b.xml"/><flow id="last"/></layout>)";
    resources["layouts/card/parts/b.xml"] = R"(<layout><empty id="from_b"/><empty id="second_from_b"/></layout>)";
    XmlLayout layout = loadFile("layouts/card/a.xml");
    EXPECT_TRUE(warnings.empty());
    ASSERT_EQ(container->children.size(), 4u);
    EXPECT_EQ(container->children[1], layout.getElement("from_b", WidgetType::Empty));
    EXPECT_EQ(container->children[3], layout.getElementById("last"));
}

TEST_F(XmlLayoutInclude, ConditionsChooseTheIncludes) {
    resources["layouts/a.xml"] = R"(<layout>
        <include src="plain.xml"/>
        <include if="timeframe" src="timeframe.xml"/>
        <include if="other" src="other.xml"/>
        <include/>
      </layout>)";
    resources["layouts/plain.xml"] = R"(<layout><empty id="plain"/></layout>)";
    resources["layouts/timeframe.xml"] = R"(<layout><empty id="timeframe"/></layout>)";
    resources["layouts/other.xml"] = R"(<layout><empty id="other"/></layout>)";

    struct Case {
        Strings conditions;
        Strings loaded;
    };
    const Case cases[] = {
        {{}, {"plain"}},
        {{"timeframe"}, {"timeframe"}},
        {{"other", "timeframe"}, {"timeframe", "other"}},
        {{"Timeframe"}, {}},
    };
    for (const Case& c : cases) {
        container->clearChildren();
        XmlLayout layout = loadFile("layouts/a.xml", c.conditions);
        EXPECT_TRUE(warnings.empty());
        Strings loaded;
        for (const char* id : {"plain", "timeframe", "other"}) {
            if (layout.getElementById(id)) loaded.push_back(id);
        }
        EXPECT_EQ(loaded, c.loaded) << "conditions: " << c.conditions.size();
    }
}

TEST_F(XmlLayoutInclude, MissingIncludeStopsTheLoadAfterWhatCameBefore) {
    resources["layouts/a.xml"] = R"(<layout><flow/><include src="gone.xml"/><flow/></layout>)";
    EXPECT_EQ(errorOf([&] { loadFile("layouts/a.xml"); }), "XML layout cannot be loaded. Path: layouts/gone.xml");
    EXPECT_EQ(container->children.size(), 1u);
}

TEST_F(XmlLayoutInclude, CyclesAreRefusedInsteadOfRecursingForever) {
    resources["layouts/self.xml"] = R"(<layout><flow/><include src="self.xml"/></layout>)";
    resources["layouts/a.xml"] = R"(<layout><include src="sub/b.xml"/></layout>)";
    resources["layouts/sub/b.xml"] = R"(<layout><include src="../a.xml"/></layout>)";
    // The same file twice side by side is not a cycle.
    resources["layouts/twice.xml"] = R"(<layout><include src="leaf.xml"/><include src="leaf.xml"/></layout>)";
    resources["layouts/leaf.xml"] = R"(<layout><empty/></layout>)";

    EXPECT_EQ(errorOf([&] { loadFile("layouts/self.xml"); }), "XML include cycle. Path: layouts/self.xml");
    EXPECT_EQ(errorOf([&] { loadFile("layouts/a.xml"); }), "XML include cycle. Path: layouts/sub/../a.xml");
    container->clearChildren();
    EXPECT_EQ(errorOf([&] { loadFile("layouts/twice.xml"); }), "");
    EXPECT_EQ(container->children.size(), 2u);
}

TEST_F(XmlLayoutInclude, DeepChainsOfDistinctFilesAreBounded) {
    for (int i = 0; i < 40; ++i)
        resources["layouts/d" + std::to_string(i) + ".xml"] =
            "<layout><include src=\"d" + std::to_string(i + 1) + ".xml\"/></layout>";
    EXPECT_TRUE(errorOf([&] { loadFile("layouts/d0.xml"); }).starts_with("XML includes nested too deeply."));
}

TEST_F(XmlLayoutInclude, FileWithoutDirectoryIncludesBesideIt) {
    resources["top.xml"] = R"(<layout><include src="other.xml"/></layout>)";
    resources["other.xml"] = R"(<layout><empty id="other"/></layout>)";
    XmlLayout layout = loadFile("top.xml");
    EXPECT_NE(layout.getElementById("other"), nullptr);
}

TEST_F(XmlLayoutInclude, ParamsAreSharedWithIncludedFilesBothWays) {
    resources["layouts/a.xml"] = R"(<layout>
        <params name="wide" width="300"/>
        <include src="b.xml"/>
        <empty id="after" params="narrow"/>
      </layout>)";
    resources["layouts/b.xml"] = R"(<layout>
        <empty id="in_b" params="wide"/>
        <params name="narrow" width="20"/>
      </layout>)";
    XmlLayout layout = loadFile("layouts/a.xml");
    EXPECT_EQ(layout.getElementById("in_b")->dimensions.x, 300);
    EXPECT_EQ(layout.getElementById("after")->dimensions.x, 20);
}

// ---- params ----

class XmlLayoutParams : public LayoutFixture {
protected:
    float widthOf(const XmlLayout& layout, std::string_view id) { return layout.getElementById(id)->dimensions.x; }
};

TEST_F(XmlLayoutParams, SetsApplyAfterTheElementsOwnAttributesInOrder) {
    XmlLayout layout = load(R"(<layout>
        <empty id="before_set" params="a"/>
        <params name="a" width="100"/>
        <params name="b" width="200"/>
        <empty id="a_then_b" params="a b"/>
        <empty id="own_width_loses" width="50" params="a b"/>
        <empty id="b_then_a" params="b a"/>
        <empty id="missing_first" params="nothing b"/>
        <params name="a" width="110"/>
        <empty id="replaced" params="a"/>
        <empty id="empty_value" width="5" params=""/>
      </layout>)");
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(widthOf(layout, "before_set"), 0);
    EXPECT_EQ(widthOf(layout, "a_then_b"), 200);
    EXPECT_EQ(widthOf(layout, "own_width_loses"), 200);
    EXPECT_EQ(widthOf(layout, "b_then_a"), 100);
    EXPECT_EQ(widthOf(layout, "missing_first"), 200);
    EXPECT_EQ(widthOf(layout, "replaced"), 110);
    EXPECT_EQ(widthOf(layout, "empty_value"), 5);
}

TEST_F(XmlLayoutParams, EmptyPiecesNameTheSetWithoutName) {
    XmlLayout layout = load(R"(<layout>
        <params width="77"/>
        <empty id="leading" params=" x"/>
        <empty id="double" params="x  y"/>
        <empty id="trailing" params="x "/>
      </layout>)");
    EXPECT_EQ(widthOf(layout, "leading"), 77);
    EXPECT_EQ(widthOf(layout, "double"), 77);
    EXPECT_EQ(widthOf(layout, "trailing"), 0);
}

TEST_F(XmlLayoutParams, ParamsInsideASetIsAnOrdinaryAttribute) {
    load(R"(<layout><params name="a" params="b" width="3"/><empty params="a"/></layout>)");
    EXPECT_EQ(warnings, (Strings{unknownAttribute("params", "b")}));
}

// ---- ids and lookups ----

class XmlLayoutIds : public LayoutFixture {};

TEST_F(XmlLayoutIds, DuplicateIdWarnsOnceAndTheLaterWidgetWins) {
    XmlLayout layout = load(R"(<layout><flow id="x"/><empty id="x"/></layout>)");
    EXPECT_EQ(warnings, (Strings{"ID x is already defined"}));
    EXPECT_EQ(container->children.size(), 2u);
    EXPECT_EQ(layout.getElementById("x"), container->children[1]);
    EXPECT_EQ(layout.getElement("x", WidgetType::Flow), nullptr);
}

TEST_F(XmlLayoutIds, LookupsByIdKindAndClass) {
    XmlLayout layout = load(R"(<layout><flow id="f"/><text id="t"/><button id="b"/></layout>)");
    EXPECT_EQ(layout.getElement("t", WidgetType::Button), nullptr);
    EXPECT_NE(layout.getElement("t", WidgetType::Text), nullptr);
    EXPECT_NE(layout.getElement("b", WidgetType::Button), nullptr);
    EXPECT_EQ(layout.getElementById("T"), nullptr);  // ids are case-sensitive

    EXPECT_EQ(layout.get<gui::Flow>("f"), container->children[0]);
    EXPECT_EQ(errorOf([&] { layout.get<gui::Flow>("t"); }), "Cannot fetch element t");
    EXPECT_EQ(errorOf([&] { layout.get<gui::Flow>("nowhere"); }), "Cannot fetch element nowhere");
}

TEST_F(XmlLayoutIds, LayoutHoldsNoWidgetAlive) {
    XmlLayout layout = load(R"(<layout><flow id="f"/></layout>)");
    Shared<gui::Widget> flow = layout.getElementById("f");
    flow->removeFromParent();
    // Removed from the tree but held here: still found.
    EXPECT_EQ(layout.getElementById("f"), flow);
    flow.reset();
    EXPECT_EQ(layout.getElementById("f"), nullptr);
}

TEST_F(XmlLayoutIds, UnloadedLayoutFindsNothing) {
    XmlLayout layout;
    EXPECT_EQ(layout.getElementById("a"), nullptr);
    EXPECT_EQ(layout.getElement("a", WidgetType::Flow), nullptr);
    EXPECT_EQ(errorOf([&] { layout.get<gui::Flow>("a"); }), "Cannot fetch element a");
}

TEST_F(XmlLayoutIds, WidgetsOutliveTheLayoutObject) {
    {
        XmlLayout layout = load(R"(<layout><flow id="f"><empty/></flow></layout>)");
    }
    ASSERT_EQ(container->children.size(), 1u);
    EXPECT_EQ(container->children[0]->children.size(), 1u);
}

// ---- deferred actions ----

class XmlLayoutDeferred : public LayoutFixture {};

TEST_F(XmlLayoutDeferred, ActionsRunInOrderAndNewOnesWithinTheCount) {
    XmlLayout layout;
    Strings ran;
    layout.deferAction([&] {
        ran.push_back("a");
        layout.deferAction([&] { ran.push_back("queued by a"); });
    });
    layout.deferAction([&] { ran.push_back("b"); });
    layout.runDeferredActions();
    // Two were queued when the run started: the one a queued waits.
    EXPECT_EQ(ran, (Strings{"a", "b"}));
    layout.runDeferredActions();
    EXPECT_EQ(ran, (Strings{"a", "b", "queued by a"}));
}

TEST_F(XmlLayoutDeferred, ActionsLeftQueuedAreDroppedWithTheLayout) {
    bool ran = false;
    auto token = std::make_shared<int>(0);
    {
        XmlLayout layout;
        layout.deferAction([&ran, token] { ran = true; });
    }
    EXPECT_FALSE(ran);
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(XmlLayoutDeferred, MovedLayoutKeepsItsState) {
    XmlLayout first = load(R"(<layout><flow id="f"/></layout>)");
    XmlLayout moved = std::move(first);
    EXPECT_NE(moved.getElementById("f"), nullptr);
}

}  // namespace
