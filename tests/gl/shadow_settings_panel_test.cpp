// The drawing's sun panel on its shipped layout: the drags start from the document's values in
// their display units, and a typed value is stored back in radians and redraws the drawing.

#include <gtest/gtest.h>

#include "dynamic_drawing/document/drawing_document.h"
#include "dynamic_drawing/document/shadow_manager.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/offscreen.h"
#include "gui_render_fixture.h"
#include "util/localisation.h"

namespace {

class ShadowSettingsPanel : public guitest::GuiRenderTest {
protected:
    void configureRoot(gui::RootConfig& config) override {
        ASSERT_TRUE(language.loadLanguage("en", false));
        config.localisation = &language;
    }
    void SetUp() override {
        GuiRenderTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        target = std::make_unique<Framebuffer>(*renderer);
        offscreen = makeOffscreen(*target, 320, 320);
        panel = gui::makeChild<guitest::DrawnWidget>(*offscreen);
        panel->setDimensions({320, 320});
    }
    void TearDown() override {
        panel.reset();
        offscreen.reset();
        target.reset();
        GuiRenderTest::TearDown();
    }
    gui::Drag* drag(std::size_t index) {
        std::vector<gui::Drag*> found;
        collect(*panel, found);
        return index < found.size() ? found[index] : nullptr;
    }
    static void collect(gui::Widget& from, std::vector<gui::Drag*>& out) {
        for (const Shared<gui::Widget>& child : from.children) {
            if (auto* typed = dynamic_cast<gui::Drag*>(child.get())) out.push_back(typed);
            collect(*child, out);
        }
    }

    std::unique_ptr<Framebuffer> target;
    Shared<gui::Offscreen> offscreen;
    Shared<guitest::DrawnWidget> panel;
    WatcherMaster watcher;
    Localisation language;
};

TEST_F(ShadowSettingsPanel, ShowsDegreesAndStoresRadians) {
    dynamic_drawing::DrawingDocument document(nullptr, MediaID{1});
    dynamic_drawing::ShadowManager& shadows = document.shadowManager();
    int redraws = 0;
    shadows.buildSettingsPanel(watcher, panel, [&redraws] { ++redraws; });
    gui::Drag* angle = drag(0);
    gui::Drag* elevation = drag(1);
    gui::Drag* intensity = drag(2);
    ASSERT_TRUE(angle && elevation && intensity);
    EXPECT_FLOAT_EQ(angle->getValue(), 28.647888f);
    EXPECT_FLOAT_EQ(elevation->getValue(), 1.2337006f);
    EXPECT_FLOAT_EQ(intensity->getValue(), 0.5f);
    EXPECT_EQ(redraws, 0);
    guitest::Pixels pixels;
    for (int i = 0; i < 3; ++i) pixels = renderOffscreen(*offscreen, *target);
    pixels.savePng("shadow_settings_panel.png");

    angle->setValue(45.0f, true);
    EXPECT_FLOAT_EQ(shadows.sunAngle().value, 0.7853982f);
    elevation->setValue(1.0f, true);
    EXPECT_FLOAT_EQ(shadows.sunElevation().value, 1.2732395f);
    intensity->setValue(0.25f, true);
    EXPECT_FLOAT_EQ(shadows.shadowIntensity().value, 0.25f);
    EXPECT_EQ(redraws, 3);
}

TEST_F(ShadowSettingsPanel, AnExpiredParentIsRefused) {
    dynamic_drawing::DrawingDocument document(nullptr, MediaID{1});
    Weak<gui::Widget> expired;
    EXPECT_THROW(document.shadowManager().buildSettingsPanel(watcher, expired, {}), std::bad_weak_ptr);
}

}  // namespace
