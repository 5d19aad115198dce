// The model catalogue window on the built archive's catalogue: one card per frame (none for a model
// that does not load), the bounds handed to the selection, one call with nothing on closing, the
// live preview's framebuffer and turn, and a picture of the window with the goal turning.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "gui/widgets/button.h"
#include "gui/widgets/offscreen.h"
#include "gui/widgets/window.h"
#include "gui_render_fixture.h"
#include "visual/asset_manager.h"
#include "visual/drawing_shaders.h"
#include "visual/model_selector.h"
#include "visual/model_selector_impl.h"

namespace {

class ModelSelectorWindow : public guitest::GuiRenderTest {
protected:
    void SetUp() override {
        GuiRenderTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        assets = std::make_unique<visual::AssetManager>(*renderer);
        shaders = std::make_unique<dynamic_drawing::Shaders>(*assets, *renderer);
        target = std::make_unique<Framebuffer>(*renderer);
        offscreen = makeOffscreen(*target, 1212, 620);
        offscreen->setClearColor({0.12f, 0.13f, 0.16f, 1});
        entries = visual::catalogueModelEntries();
        ASSERT_GE(entries.size(), 7u);
        // A model that does not load, in the middle: it gets no card.
        entries.insert(entries.begin() + 2, visual::ModelEntry{"missing", "models/various/none/model.glb", false, {}});
    }
    void TearDown() override {
        selector.reset();
        offscreen.reset();
        target.reset();
        shaders.reset();
        assets.reset();
        GuiRenderTest::TearDown();
    }
    void open() {
        selector = std::make_unique<visual::ModelSelector>(
            *offscreen, *assets, *shaders, entries.data(), entries.size(),
            [this](const visual::ModelEntry* entry) {
                selections.push_back(entry ? std::optional(*entry) : std::nullopt);
            },
            [this] { return nowMs; });
    }
    void runPosted() { gui::runQueue(*root->getPhysicalWindow()->eventQueue()); }

    std::unique_ptr<visual::AssetManager> assets;
    std::unique_ptr<dynamic_drawing::Shaders> shaders;
    std::unique_ptr<Framebuffer> target;
    Shared<gui::Offscreen> offscreen;
    std::vector<visual::ModelEntry> entries;
    std::unique_ptr<visual::ModelSelector> selector;
    std::vector<std::optional<visual::ModelEntry>> selections;
    u32 nowMs = 1000;
};

TEST_F(ModelSelectorWindow, AddsOneCardPerFrameAndHandsTheClickedEntryWithItsBounds) {
    open();
    visual::ModelSelector::P& p = selector->impl();
    EXPECT_EQ(p.cardCount(), 0u);
    std::vector<std::size_t> counts;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        root->tick();
        counts.push_back(p.cardCount());
    }
    // The third entry fails to load and adds nothing in its frame.
    std::vector<std::size_t> expected{1, 2, 2};
    for (std::size_t i = 3; i < entries.size(); ++i) expected.push_back(i);
    EXPECT_EQ(counts, expected);
    root->tick();
    EXPECT_EQ(p.cardCount(), entries.size() - 1);

    // The second card is the second entry, with the box of its model.
    p.cardButtons[1]->click();
    runPosted();
    ASSERT_EQ(selections.size(), 1u);
    ASSERT_TRUE(selections[0].has_value());
    EXPECT_EQ(selections[0]->name, entries[1].name);
    visual::BoundingBox box;
    visual::Model model;
    model.load(entries[1].file, *assets, &box);
    EXPECT_FALSE(selections[0]->bounds.isEmpty());
    EXPECT_EQ(selections[0]->bounds, box);
    EXPECT_TRUE(p.window.lock());  // a click leaves the window open

    // The close button: one call with nothing, and the window goes.
    auto window = std::dynamic_pointer_cast<gui::Window>(p.window.lock());
    ASSERT_TRUE(window && window->closeButton());
    window->closeButton()->click();
    runPosted();
    runPosted();
    ASSERT_EQ(selections.size(), 2u);
    EXPECT_FALSE(selections[1].has_value());
    EXPECT_FALSE(p.window.lock());
    p.notifyClosed();
    root->tick();
    EXPECT_EQ(selections.size(), 2u);
}

TEST_F(ModelSelectorWindow, DestroyingTheSelectorClosesItsWindowWithoutACall) {
    open();
    root->tick();
    const gui::WidgetHandle window = selector->impl().window;
    ASSERT_TRUE(window.lock());
    selector.reset();
    runPosted();
    root->tick();
    EXPECT_FALSE(window.lock());
    EXPECT_TRUE(selections.empty());
}

TEST_F(ModelSelectorWindow, TheLivePreviewTurnsHalfARadianPerSecondInOneFramebuffer) {
    EXPECT_NEAR(visual::livePreviewAngle(12566, 0), 2 * std::numbers::pi_v<float>, 1e-3f);
    EXPECT_NEAR(visual::livePreviewAngle(6000, 5000), 0.5f, 1e-6f);

    // A shadow copy lies at the box's min y, below zero for a model reaching below the ground.
    visual::BoundingBox box;
    box.extend({0, -1.5f, 0});
    box.extend({1, 2, 1});
    const Mat4 shadow = visual::thumbnailShadowMatrix(box, 2.0f, 1, -2);
    const Vec4f p = Mat4::transform(shadow, {0.3f, 5, 0.2f, 1});
    EXPECT_FLOAT_EQ(p.y, -1.5f);
    EXPECT_FLOAT_EQ(p.x, 0.3f - 0.04f);
    EXPECT_FLOAT_EQ(p.z, 0.2f + 0.02f);

    open();
    visual::ModelSelector::P& sel = selector->impl();
    renderOffscreen(*offscreen, *target);  // lays the preview image out
    root->tick();
    EXPECT_FALSE(sel.livePreview.isLoaded());  // nothing hovered: a transparent picture
    const u32 fbo = sel.liveFramebuffer.fbo();
    ASSERT_NE(fbo, 0u);
    EXPECT_EQ(sel.liveFramebuffer.width(), 256u);
    sel.pendingFile = entries[1].file;
    root->tick();
    EXPECT_TRUE(sel.livePreview.isLoaded());
    EXPECT_EQ(sel.liveFramebuffer.fbo(), fbo);  // an unchanged width reuses the framebuffer

    // A file that does not load is skipped and the last model keeps turning.
    sel.pendingFile = "models/various/none/model.glb";
    root->tick();
    EXPECT_TRUE(sel.livePreview.isLoaded());
    EXPECT_TRUE(sel.pendingFile.empty());
}

TEST_F(ModelSelectorWindow, Picture) {
    open();
    visual::ModelSelector::P& p = selector->impl();
    renderOffscreen(*offscreen, *target);
    for (std::size_t i = 0; i <= entries.size(); ++i) root->tick();
    for (const visual::ModelEntry& entry : entries)
        if (entry.name == "football_goal") p.pendingFile = entry.file;
    nowMs += 1500;
    root->tick();
    // The fade-ins have run their ten frames.
    for (int i = 0; i < 30; ++i) root->tick();
    root->tick();
    // The window keeps itself inside the main window: the picture's root is as large as the picture.
    auto window = std::dynamic_pointer_cast<gui::Window>(p.window.lock());
    ASSERT_TRUE(window);
    root->setDimensions({1212, 620});
    window->setPosition({20, 30});
    const guitest::Pixels pixels = renderOffscreen(*offscreen, *target);
    pixels.savePng("model_selector.png");
    ASSERT_EQ(p.cardCount(), entries.size() - 1);
}

}  // namespace
