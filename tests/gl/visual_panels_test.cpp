// The settings panels of the visuals, built from the shipped layouts in a root on the GL test
// window: the trail style and arrowhead rows, the arrow style panel with its live preview, the
// highlight panel and the polygon fill panel; what they select at build, what each control writes
// and which change callbacks it calls, and that nothing runs once the owner is gone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/animation/animation_context.h"
#include "gui/color/color_selector.h"
#include "gui/components/animated_slider.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/dropdown_list.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/grid.h"
#include "gui/widgets/image.h"
#include "gui/widgets/offscreen.h"
#include "gui/widgets/text.h"
#include "gui_render_fixture.h"
#include "util/localisation.h"
#include "util/render/framebuffer.h"
#include "visual/arrow_style_panel.h"
#include "visual/asset_manager.h"
#include "visual/highlight.h"
#include "visual/highlight_panel.h"
#include "visual/polygon_fill.h"
#include "visual/polygon_fill_panel.h"
#include "visual/stroke_style_rows.h"

namespace {

// The widgets of class T among the descendants of the widget, in tree order.
template <class T>
std::vector<T*> descendantsOf(gui::Widget& widget) {
    std::vector<T*> found;
    for (auto& child : widget.children) {
        if (auto* typed = dynamic_cast<T*>(child.get())) found.push_back(typed);
        for (T* inner : descendantsOf<T>(*child)) found.push_back(inner);
    }
    return found;
}

class VisualPanelsTest : public guitest::GuiRenderTest {
protected:
    void configureRoot(gui::RootConfig& config) override {
        ASSERT_TRUE(language.loadLanguage("en", false));
        config.localisation = &language;
    }
    void SetUp() override {
        GuiRenderTest::SetUp();
        assets = std::make_unique<visual::AssetManager>(*renderer);
        container = gui::makeChild<gui::Flow>(*root);
    }
    void TearDown() override {
        container.reset();
        root->clearChildren();
        assets.reset();
        GuiRenderTest::TearDown();
    }

    void runPosted() { gui::runQueue(*root->getPhysicalWindow()->eventQueue()); }
    void click(gui::Button* button) {
        ASSERT_NE(button, nullptr);
        button->click();
        runPosted();
    }
    // The buttons among the widget's descendants, in tree order (not those inside buttons).
    static std::vector<gui::Button*> buttonsOf(gui::Widget& widget) {
        std::vector<gui::Button*> found;
        for (auto& child : widget.children) {
            if (auto* button = dynamic_cast<gui::Button*>(child.get())) {
                found.push_back(button);
            } else {
                for (gui::Button* inner : buttonsOf(*child)) found.push_back(inner);
            }
        }
        return found;
    }

    Localisation language;
    uniqptr<visual::AssetManager> assets;
    Shared<gui::Flow> container;
    WatcherMaster owner;
};

// ---- rows ----

TEST_F(VisualPanelsTest, TrailStyleButtonsStoreTheirValueAndAlwaysCallOnSelect) {
    Observable<visual::TrailStyle> value;
    std::vector<visual::TrailStyle> emitted;
    std::vector<visual::TrailStyle> selected;
    value.changed.subscribe(owner, [&](const visual::TrailStyle& s) { emitted.push_back(s); });
    visual::buildTrailStylePanel(owner, *container, value, [&](visual::TrailStyle s) {
        EXPECT_EQ(value.value, s) << "the value is stored before onSelect";
        selected.push_back(s);
    });
    ASSERT_EQ(container->children.size(), 1u);
    const std::vector<gui::Button*> buttons = buttonsOf(*container->children[0]);
    ASSERT_EQ(buttons.size(), 6u);

    click(buttons[0]);  // solid, which the value holds already
    EXPECT_TRUE(emitted.empty());
    EXPECT_EQ(selected, std::vector<visual::TrailStyle>{visual::TrailStyle::solid});

    click(buttons[5]);
    EXPECT_EQ(value.value, visual::TrailStyle::curly);
    EXPECT_EQ(emitted, std::vector<visual::TrailStyle>{visual::TrailStyle::curly});
    EXPECT_EQ(selected.size(), 2u);
}

TEST_F(VisualPanelsTest, ArrowheadRowHasItsLabelFirstOnlyWhenAskedAndEndsWithItsOwner) {
    Observable<visual::ArrowheadType> value;
    int selected = 0;
    Func<void(visual::ArrowheadType)> onSelect = [&](visual::ArrowheadType) { ++selected; };
    visual::buildArrowheadTypePanel(owner, *container, {&value, &onSelect, false});
    ASSERT_EQ(container->children.size(), 1u);
    EXPECT_NE(dynamic_cast<gui::Grid*>(container->children[0].get()), nullptr);

    auto shortLived = std::make_unique<WatcherMaster>();
    Func<void(visual::ArrowheadType)> other = [&](visual::ArrowheadType) { ++selected; };
    visual::buildArrowheadTypePanel(*shortLived, *container, {&value, &other, true});
    ASSERT_EQ(container->children.size(), 3u);
    EXPECT_NE(dynamic_cast<gui::Text*>(container->children[1].get()), nullptr) << "the label comes first";
    const std::vector<gui::Button*> buttons = buttonsOf(*container->children[2]);
    ASSERT_EQ(buttons.size(), 2u);
    shortLived.reset();
    click(buttons[1]);
    EXPECT_EQ(value.value, visual::ArrowheadType::arrow) << "a click after the owner is gone changes nothing";
    EXPECT_EQ(selected, 0);
}

// ---- arrow style panel ----

struct ArrowValues {
    Observable<Vec3f> fill{{1, 0.8f, 0.1f}, {}};
    Observable<Vec3f> border{{0, 0, 0}, {}};
    Observable<float> borderWidth{0.3f, {}};
    Observable<visual::TrailStyle> trail;
    Observable<bool> head{true, {}};
    Observable<visual::ArrowheadType> headType;
};

TEST_F(VisualPanelsTest, ArrowStylePanelWithoutOptionsHidesTheBorderControlsAndReportsOnce) {
    ArrowValues v;
    int changes = 0;
    visual::ArrowStyleParams params;
    params.fill = &v.fill;
    params.borderColor = &v.border;
    params.borderWidth = &v.borderWidth;
    params.onChange = [&] { ++changes; };
    params.showBorders = false;
    params.arrowheadDefault = false;
    visual::buildArrowStylePanel(owner, *container, params);
    EXPECT_EQ(changes, 1) << "building refreshes the preview once";
    ASSERT_EQ(container->children.size(), 1u) << "the layout's content alone";
    gui::Widget& content = *container->children[0];
    const auto selectors = descendantsOf<gui::ColorSelector>(content);
    ASSERT_EQ(selectors.size(), 2u);
    EXPECT_TRUE(selectors[0]->isVisible());
    EXPECT_FALSE(selectors[1]->isVisible());
    const auto drags = descendantsOf<gui::Drag>(content);
    ASSERT_FALSE(drags.empty());
    EXPECT_FALSE(drags[0]->isVisible());

    v.borderWidth.set(0.6f);  // a change from code refreshes the preview and reports it
    EXPECT_EQ(changes, 2);
}

TEST_F(VisualPanelsTest, ArrowStylePanelAddsItsRowsInOrderAndThePreviewFollowsTheValues) {
    ArrowValues v;
    int changes = 0;
    visual::ArrowStyleParams params;
    params.fill = &v.fill;
    params.borderColor = &v.border;
    params.borderWidth = &v.borderWidth;
    params.onChange = [&] { ++changes; };
    params.trailStyle = &v.trail;
    params.arrowheadVisible = &v.head;
    params.arrowheadType = &v.headType;
    visual::buildArrowStylePanel(owner, *container, params);
    ASSERT_EQ(container->children.size(), 4u);
    EXPECT_NE(dynamic_cast<gui::Grid*>(container->children[1].get()), nullptr) << "trail style row";
    EXPECT_NE(dynamic_cast<gui::CheckBox*>(container->children[2].get()), nullptr) << "arrowhead switch";
    const std::vector<gui::Button*> heads = buttonsOf(*container->children[3]);
    EXPECT_EQ(heads.size(), 2u) << "arrowhead type row, without a label";
    ASSERT_NE(dynamic_cast<gui::Grid*>(container->children[3].get()), nullptr);
    EXPECT_EQ(changes, 1);

    const std::vector<gui::Button*> trail = buttonsOf(*container->children[1]);
    ASSERT_EQ(trail.size(), 6u);
    click(trail[0]);  // the held style: no change of the value, still a refresh
    EXPECT_EQ(changes, 2);
    click(trail[3]);
    EXPECT_EQ(v.trail.value, visual::TrailStyle::twoTrack);
    EXPECT_EQ(changes, 3);
    click(heads[1]);
    EXPECT_EQ(v.headType.value, visual::ArrowheadType::tHead);
    v.head.set(false);
    EXPECT_EQ(changes, 5);
}

// ---- highlight panel ----

TEST_F(VisualPanelsTest, HighlightPanelSelectsQuietlyAndEditsTheParameters) {
    gui::AnimationContext context;
    visual::HighlightParams params(context, nullptr);
    params.bottomType = visual::HighlightBottomType::sharp;
    int changes = 0;
    auto panelOwner = std::make_unique<WatcherMaster>();
    visual::buildHighlightPanel(params, *panelOwner, *assets, *container, {}, [&] { ++changes; });
    runPosted();
    EXPECT_EQ(changes, 0) << "building selects the current bottom and blending without reporting";

    const std::vector<gui::DropdownList*> dropdowns = descendantsOf<gui::DropdownList>(*container);
    const std::vector<gui::Drag*> drags = descendantsOf<gui::Drag>(*container);
    ASSERT_EQ(dropdowns.size(), 2u);
    gui::DropdownList& blending = *dropdowns[0];
    gui::DropdownList& bottom = *dropdowns[1];
    EXPECT_EQ(blending.getSelectedKey(), "addition");
    EXPECT_EQ(bottom.getSelectedKey(), "sharp");
    ASSERT_EQ(bottom.items().size(), 4u);
    const char* names[] = {"standard", "sharp", "outline", "outline_sharp"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bottom.items()[i].key, names[i]);
        EXPECT_EQ(bottom.items()[i].text, names[i]);
        EXPECT_FALSE(bottom.items()[i].translate) << "the captions are the names in every language";
    }
    ASSERT_EQ(drags.size(), 4u) << "opacity, diameter, cutoff and cone height";

    bottom.select("outline", true, true);
    EXPECT_EQ(params.bottomType, visual::HighlightBottomType::outline);
    EXPECT_EQ(changes, 1);
    blending.select("normal", true, true);
    EXPECT_EQ(params.blendingMode, visual::BlendingMode::Normal);
    EXPECT_EQ(changes, 2);
    drags[3]->setValue(200, true);  // the cone height's field keeps to the value's limits
    EXPECT_FLOAT_EQ(params.coneHeight.value(), 150);
    EXPECT_EQ(changes, 3);

    panelOwner.reset();
    bottom.select("standard", true, true);
    blending.select("addition", true, true);
    EXPECT_EQ(params.bottomType, visual::HighlightBottomType::outline);
    EXPECT_EQ(params.blendingMode, visual::BlendingMode::Normal);
    EXPECT_EQ(changes, 3);
}

// ---- polygon fill panel ----

TEST_F(VisualPanelsTest, PolygonFillPanelTellsWhichChangesNeedARebuild) {
    visual::PolygonFillParams params;
    params.fillType = visual::PolygonFillType::dotted;
    std::vector<bool> changes;
    visual::buildPolygonFillPanel(params, owner, *container, [&](bool rebuild) { changes.push_back(rebuild); });
    runPosted();
    EXPECT_EQ(changes, std::vector<bool>{false}) << "only the border preview's first refresh";
    changes.clear();

    const std::vector<gui::DropdownList*> dropdowns = descendantsOf<gui::DropdownList>(*container);
    const std::vector<gui::Drag*> drags = descendantsOf<gui::Drag>(*container);
    ASSERT_EQ(dropdowns.size(), 2u);
    ASSERT_EQ(drags.size(), 4u) << "opacity, frequency, border width and the border's outline";
    EXPECT_EQ(dropdowns[0]->getSelectedKey(), "dotted");
    EXPECT_EQ(dropdowns[1]->getSelectedKey(), "normal");

    dropdowns[0]->select("honeycomb", true, true);
    EXPECT_EQ(params.fillType, visual::PolygonFillType::honeycomb);
    EXPECT_EQ(changes, std::vector<bool>{true});
    drags[2]->setValue(0.3f, true);
    EXPECT_FLOAT_EQ(params.bordersWidth.value, 0.3f);
    drags[0]->setValue(0.8f, true);
    EXPECT_FLOAT_EQ(params.fillOpacity.value, 0.8f);
    params.bordersColor.set({1, 0, 0});  // the border colour, through the arrow style panel
    EXPECT_EQ(changes, (std::vector<bool>{true, true, false, false}));
}

// ---- picture ----

TEST_F(VisualPanelsTest, ThePanelsSideBySide) {
    Framebuffer target(*renderer);
    Shared<gui::Offscreen> offscreen = makeOffscreen(target, 1040, 660);
    offscreen->setClearColor({0.13f, 0.14f, 0.17f, 1});
    Shared<gui::Flow> row = gui::makeChild<gui::Flow>(*offscreen);
    row->setDirection(gui::FlowDirection::Right);
    row->setSpacing(32);
    row->setPosition({16, 16});
    const auto column = [&] {
        // A settings area of a fixed width, as the owners' settings windows give it; rows that
        // follow their parent's width take it.
        Shared<gui::Empty> area = gui::makeChild<gui::Empty>(*row);
        area->setDimensions({300, 620});
        Shared<gui::Flow> flow = gui::makeChild<gui::Flow>(*area);
        flow->setDirection(gui::FlowDirection::Down);
        return flow;
    };

    // The arrow style with every row, a curly trail with a bar at its end chosen.
    ArrowValues arrow;
    arrow.trail.set(visual::TrailStyle::curly);
    arrow.headType.set(visual::ArrowheadType::tHead);
    arrow.borderWidth.set(0.6f);
    visual::ArrowStyleParams params;
    params.fill = &arrow.fill;
    params.borderColor = &arrow.border;
    params.borderWidth = &arrow.borderWidth;
    params.trailStyle = &arrow.trail;
    params.arrowheadVisible = &arrow.head;
    params.arrowheadType = &arrow.headType;
    Shared<gui::Flow> arrowPanel = column();
    visual::buildArrowStylePanel(owner, *arrowPanel, params);

    gui::AnimationContext context;
    visual::HighlightParams highlight(context, nullptr);
    highlight.color.set({1, 0.8f, 0.2f});
    Shared<gui::Flow> highlightPanel = column();
    visual::buildHighlightPanel(highlight, owner, *assets, *highlightPanel, [](gui::Widget&, gui::CurveEditorSlot&) {},
                                {});

    visual::PolygonFillParams polygon;
    polygon.fillColor.set({0.3f, 0.6f, 1});
    Shared<gui::Flow> polygonPanel = column();
    visual::buildPolygonFillPanel(polygon, owner, *polygonPanel, {});

    guitest::Pixels pixels;
    for (int i = 0; i < 3; ++i) pixels = renderOffscreen(*offscreen, target);
    const std::string path = pixels.savePng("visual_panels.png");

    // The preview shows the arrow in its fill colour (1, 0.8, 0.2) somewhere in the image.
    const std::vector<gui::Image*> images = descendantsOf<gui::Image>(*arrowPanel);
    ASSERT_FALSE(images.empty());
    const gui::Image* image = images.front();
    ASSERT_NE(image, nullptr);
    int filled = 0;
    const int x0 = static_cast<int>(image->cachedPosition.x);
    const int y0 = static_cast<int>(image->cachedPosition.y);
    for (int y = y0; y < y0 + 140 && y < pixels.height(); ++y)
        for (int x = x0; x < x0 + 96 && x < pixels.width(); ++x) {
            const gltest::Rgba p = pixels.at(x, y);
            if (p.r > 230 && p.g > 180 && p.g < 230 && p.b < 80) ++filled;
        }
    EXPECT_GT(filled, 100) << path;
}

}  // namespace
