// The objects' strips of a drawing on its real timeline, drawn offscreen: an arrow "Run [Attack]"
// on row 2 from 2 to 5 s and a ring on row 0 from 0 to 1 s, then the arrow dragged by the model
// to 6-9 s. Written to drawing_object_strips.png.

#include <gtest/gtest.h>

#include "cards/timeline/entity_shader.h"
#include "cards/timeline/timeline.h"
#include "cards/timeline/timeline_area.h"
#include "cards/timeline/timeline_panel.h"
#include "cards/timeline/timeline_view.h"
#include "cards/video_player/player_host.h"
#include "dynamic_drawing/document/drawing_document.h"
#include "dynamic_drawing/document/object_strips.h"
#include "dynamic_drawing/objects/object.h"
#include "dynamic_drawing/registration.h"
#include "gui/event.h"
#include "gui/painter.h"
#include "gui/widgets/offscreen.h"
#include "gui_render_fixture.h"
#include "program/keybindings/default_keybindings.h"
#include "program/keybindings/keybinding_container.h"
#include "program/settings.h"
#include "util/json/json.h"
#include "util/render/renderer.h"
#include "workspace/media/media.h"

namespace {

class StripsPictureHost final : public PlayerHost {
public:
    StripsPictureHost(gui::Root& root, Font& regular, Font& thick) : root_(root), regular_(regular), thick_(thick) {
        buildDefaultKeybindings(bindings_);
    }
    gui::Root& guiRoot() override { return root_; }
    Settings& settings() override { return settings_; }
    KeybindingContainer& keybindings() override { return bindings_; }
    Font& fontRegular() override { return regular_; }
    Font& fontThick() override { return thick_; }
    EntityShader* entityShader() override { return &shader; }
    bool isVideoPlayerPlaying() override { return false; }
    void setVideoPlayerPaused(bool) override {}

    EntityShader shader;

private:
    gui::Root& root_;
    Font& regular_;
    Font& thick_;
    Settings settings_;
    KeybindingContainer bindings_{"root", ""};
};

class DrawingObjectStripsPicture : public guitest::GuiRenderTest {
protected:
    void TearDown() override {
        document.reset();
        area.reset();
        view.reset();
        panel.reset();
        offscreen.reset();
        target.reset();
        host.reset();
        GuiRenderTest::TearDown();
    }

    uniqptr<StripsPictureHost> host;
    uniqptr<Framebuffer> target;
    Shared<gui::Offscreen> offscreen;
    Shared<guitest::DrawnWidget> panel;
    Shared<TimelineView> view;
    Shared<TimelineArea> area;
    uniqptr<dynamic_drawing::DrawingDocument> document;
    WatcherMaster watchers;
};

TEST_F(DrawingObjectStripsPicture, StripsFollowTheirObjects) {
    dynamic_drawing::registerLibrary();
    host = std::make_unique<StripsPictureHost>(*root, regular, thick);
    ASSERT_TRUE(host->shader.load(*renderer));
    target = std::make_unique<Framebuffer>(*renderer);
    offscreen = makeOffscreen(*target, 640, 160);
    panel = gui::makeChild<guitest::DrawnWidget>(*offscreen);
    panel->setDimensions({640, 160});
    buildTimelinePanel(*host, nullptr, panel, view, area);
    view->disableAutoFit();
    view->setFallbackFrameCount(300);
    view->setPixelsPerFrame(1.5f);
    view->seekFrame(0, false);

    document = std::make_unique<dynamic_drawing::DrawingDocument>(nullptr, MediaID{7});
    ojson::ValuePtr scene = ojson::parse(
        R"({"objects":[{"type":"arrow","name":"UnVu","group_name":"QXR0YWNr",)"
        R"("entity":{"boundary_begin":2,"boundary_end":5,"row_index":2}},{"type":"ring"}]})");
    ASSERT_TRUE(scene && document->load(*scene->asObject()));
    document->attachObjectStrips(*host);
    Timeline& timeline = document->objectStrips()->timeline();
    gui::Event away = gui::Event::pointer(gui::EventKind::MouseMove, 1000, 1000);
    root->updateMousePosition(away, 1.0f, 1.0f);
    area->setOnDraw(watchers, [&](gui::Painter& painter) { timeline.render(painter, *area, *view, false); });

    auto brightness = [](const gltest::Rgba& p) { return p.r + p.g + p.b; };
    const auto rowMiddle = [&](u32 row) { return static_cast<int>(timeline.rowTop(*area, row) + 12.0f) + 32; };
    renderOffscreen(*offscreen, *target);
    guitest::Pixels before = renderOffscreen(*offscreen, *target);
    const int arrowRow = rowMiddle(2);
    EXPECT_GT(brightness(before.at(static_cast<int>(view->timeToPixel(3.5f)), arrowRow)),
              brightness(before.at(static_cast<int>(view->timeToPixel(7.5f)), arrowRow)) + 150);

    // The model's drag: the bar and the arrow move together.
    dynamic_drawing::Object& arrow = *document->objectAt(0);
    timeline.moveEntityBy(document->objectStrips()->stripOf(arrow), true, true, 4.0f);
    EXPECT_FLOAT_EQ(arrow.timeRange().start, 6.0f);
    const guitest::Pixels after = renderOffscreen(*offscreen, *target);
    after.savePng("drawing_object_strips.png");
    EXPECT_GT(brightness(after.at(static_cast<int>(view->timeToPixel(7.5f)), arrowRow)),
              brightness(after.at(static_cast<int>(view->timeToPixel(3.5f)), arrowRow)) + 150);
}

}  // namespace
