// A montage frame with a title and a match clock over a colour strip: the title text strip with a
// rounded background, a border and a drop shadow, turned by 10°, and the timer banner at 1:05 with
// two team labels and one logo (build/test-output/montage_titles.png); and the settings panels of
// a text, a timer and a video strip with the transition window (build/test-output/strip_settings_panels.png).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <vector>

#include "assembling/manager/manager.h"
#include "assembling/manager/manager_context.h"
#include "assembling/manager/render_args.h"
#include "assembling/manager/track.h"
#include "assembling/registration.h"
#include "assembling/strip/strip_color.h"
#include "assembling/strip/strip_context.h"
#include "assembling/strip/strip_media.h"
#include "assembling/strip/strip_settings_panel.h"
#include "assembling/strip/strip_text.h"
#include "assembling/strip/strip_timer.h"
#include "assembling/strip/strip_timer_display.h"
#include "assembling/strip/transition_window.h"
#include "assembling/strip_shader_programs.h"
#include "cards/timeline/timeline.h"
#include "cards/video_player/player_host.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/offscreen.h"
#include "gui/widgets/window.h"
#include "gui_render_fixture.h"
#include "montage_gl_fixture.h"
#include "program/keybindings/keybinding_container.h"
#include "program/settings.h"
#include "util/image/stb_codecs.h"
#include "util/localisation.h"
#include "util/render/texture.h"
#include "visual/asset_manager.h"
#include "visual_gl_fixture.h"
#include "workspace/media/assembling.h"
#include "workspace/media/file.h"
#include "workspace/workspace.h"
#include "workspace/workspace_test_support.h"

namespace {

using gltest::Rgba;

class MontageTitles : public gltest::MontageGlTest {
protected:
    void configureRoot(gui::RootConfig& config) override {
        ASSERT_TRUE(language.loadLanguage("en", false));
        config.localisation = &language;
    }

    Localisation language;
};

template <class T>
Shared<T> placed(Shared<assembling::Strip> made, assembling::Manager& manager, i32 row) {
    made->track = manager.getOrCreateTrack(row);
    made->placeEntityOnTrackRow();
    return std::static_pointer_cast<T>(made);
}

// A 32 × 32 logo: a yellow disc on red.
std::string writeLogo(const std::string& directory) {
    std::vector<u8> pixels(32 * 32 * 4);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool disc = std::hypot(x - 15.5, y - 15.5) < 11.0;
            u8* p = &pixels[static_cast<std::size_t>((y * 32 + x) * 4)];
            p[0] = 230;
            p[1] = disc ? 210 : 30;
            p[2] = 30;
            p[3] = 255;
        }
    }
    std::vector<u8> png;
    EXPECT_TRUE(image::stb::writePng(png, 32, 32, 4, pixels.data(), 32 * 4));
    const std::string path = directory + "/logo.png";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return path;
}

TEST_F(MontageTitles, ATurnedTitleWithBoxAndShadowAndAMatchClockOverAColourStrip) {
    manager->setFramerate(25.0f);
    Shared<assembling::Strip> made;
    manager->createColorStrip([&](Shared<assembling::Strip> strip) { made = std::move(strip); });
    auto background = placed<assembling::StripColor>(made, *manager, 2);
    background->setColor({0.15f, 0.45f, 0.2f});
    background->setDuration(200);

    manager->createTextStrip([&](Shared<assembling::Strip> strip) { made = std::move(strip); });
    auto title = placed<assembling::StripText>(made, *manager, 1);
    title->setDuration(200);
    visual::TextAppearance& look = title->appearance;
    look.text = "Match highlights";
    look.color = {1.0f, 1.0f, 1.0f};
    look.background_color = {0.05f, 0.1f, 0.45f, 0.9f};
    look.border_color = {1.0f, 0.8f, 0.1f, 1.0f};
    look.border_width = 0.008f;
    look.border_radius = 0.3f;
    look.ptsize_mult = 1.6f;
    ++look.revision;
    const float aspect = manager->aspectRatio();
    title->transform().left.setValue(aspect * 0.5f - 0.1f);
    title->transform().right.setValue(aspect * 0.5f + 0.1f);
    title->transform().top.setValue(0.45f);
    title->transform().bottom.setValue(0.55f);
    title->transform().angle.setValue(10.0f * 3.14159265f / 180.0f);
    title->fitBoxToText();

    manager->createTimerStrip([&](Shared<assembling::Strip> strip) { made = std::move(strip); });
    auto timer = placed<assembling::StripTimer>(made, *manager, 0);
    timer->setDuration(200);
    timer->team_left = "ZEM";
    timer->team_right = "QEL";
    timer->accent_color = {0.85f, 0.1f, 0.15f};
    timer->team_left_image.absolutePath = writeLogo(directory.str());
    timer->team_left_image.markForReload();
    timer->time_shift.set(60.0f);
    timer->transform().left.setValue(0.05f);
    timer->transform().right.setValue(0.45f);
    timer->transform().top.setValue(0.05f);
    timer->transform().bottom.setValue(0.11f);

    // Frame 125 at 25 per second: 5 s after the strips' start, plus the one-minute shift.
    ASSERT_EQ(manager->setFrame(context, 125, false), 0);
    Framebuffer target(*renderer);
    ASSERT_TRUE(target.resize({1280, 720}, FramebufferFormat::Rgba, 2, false, false));
    {
        StateGuard bound = renderer->pushFramebuffer(&target);
        renderer->clear({0.0f, 0.0f, 0.0f, 1.0f});
    }
    assembling::RenderArgs args;
    args.renderer = renderer.get();
    args.context = context;
    args.target = &target;
    manager->render(args);
    guitest::Pixels pixels = guitest::readFramebuffer(target, true);
    const std::string path = pixels.savePng("montage_titles.png");
    std::cout << "picture: " << path << "\n";

    // The title's box, dark blue, in the middle of the frame; the green background around it.
    const Rgba box = pixels.at(640 - 150, 360 - 20);
    const Rgba green = pixels.at(640, 650);
    EXPECT_GT(green.g, 100) << green;
    int blue = 0;
    int white = 0;
    for (int y = 300; y < 420; ++y) {
        for (int x = 400; x < 880; ++x) {
            const Rgba p = pixels.at(x, y);
            if (p.b > 90 && p.r < 60 && p.g < 60) ++blue;
            if (p.r > 230 && p.g > 230 && p.b > 230) ++white;
        }
    }
    EXPECT_GT(blue, 2000) << "the rounded background; one sample: " << box;
    EXPECT_GT(white, 300) << "the text";
    // The banner in the top left corner: red boxes and the logo's yellow.
    int red = 0;
    int yellow = 0;
    for (int y = 30; y < 85; ++y) {
        for (int x = 10; x < 600; ++x) {
            const Rgba p = pixels.at(x, y);
            if (p.r > 180 && p.g < 60 && p.b < 70) ++red;
            if (p.r > 200 && p.g > 180 && p.b < 80) ++yellow;
        }
    }
    EXPECT_GT(red, 500) << "the team boxes and the underline";
    EXPECT_GT(yellow, 50) << "the left logo";
    const auto strip = manager->getContext(this)->getStripContext(*timer);
    ASSERT_TRUE(strip->timer_context);
    EXPECT_EQ(strip->timer_context->seconds, 65) << "1:05";
}

class PanelEditor final : public assembling::StripSettingsOwner {
public:
    void markChanged() override { ++changes; }
    gui::Widget* windowParent() override { return parent; }
    int changes = 0;
    gui::Widget* parent = nullptr;
};

TEST_F(MontageTitles, TheStripSettingsPanelsSideBySide) {
    Framebuffer target(*renderer);
    Shared<gui::Offscreen> offscreen = makeOffscreen(target, 1750, 1080);
    offscreen->setClearColor({0.13f, 0.14f, 0.17f, 1});
    Shared<gui::Flow> row = gui::makeChild<gui::Flow>(*offscreen);
    row->setDirection(gui::FlowDirection::Right);
    row->setSpacing(24);
    row->setPosition({16, 16});
    const auto column = [&](float width) {
        Shared<gui::Empty> area = gui::makeChild<gui::Empty>(*row);
        area->setDimensions({width, 1040});
        Shared<gui::Flow> flow = gui::makeChild<gui::Flow>(*area);
        flow->setDirection(gui::FlowDirection::Down);
        flow->setWidthFromParent(0.0f);
        return flow;
    };
    WatcherMaster owner;
    PanelEditor editor;
    // The window keeps itself inside the main window: its area comes first. It is laid out by
    // the area, not by a flow.
    Shared<gui::Empty> windowArea = gui::makeChild<gui::Empty>(*row);
    windowArea->setDimensions({640, 400});
    editor.parent = windowArea.get();

    Shared<assembling::Strip> text;
    manager->createTextStrip([&](Shared<assembling::Strip> made) { text = std::move(made); });
    Shared<gui::Flow> textPanel = column(320);
    assembling::buildStripSettingsPanel(text, owner, *textPanel, editor, *ws);

    Shared<assembling::Strip> timer;
    manager->createTimerStrip([&](Shared<assembling::Strip> made) { timer = std::move(made); });
    Shared<gui::Flow> timerPanel = column(320);
    assembling::buildStripSettingsPanel(timer, owner, *timerPanel, editor, *ws);

    timer->transition_in.setImageName("wave3");
    auto window = assembling::openTransitionWindow(
        owner, *windowArea, timer, timer->transition_in, [] {}, [] {}, [](u32, const assembling::StripTransition&) {});
    ASSERT_TRUE(window->window());

    // A video file's strip: speed, sound, picture and blending.
    auto video = std::make_shared<media::File>(*ws, MediaID{21}, false);
    video->setFileType(media::FileType::video);
    auto mediaStrip = std::make_shared<assembling::StripMedia>(*manager, manager->getOrCreateTrack(3));
    mediaStrip->setMedia(video);
    Shared<gui::Flow> mediaPanel = column(320);
    assembling::buildStripSettingsPanel(mediaStrip, owner, *mediaPanel, editor, *ws);

    // The window centres itself once it has a size; then it goes to the third column.
    guitest::Pixels pixels = renderOffscreen(*offscreen, target);
    window->window()->setPosition({0, 24});
    for (int i = 0; i < 3; ++i) pixels = renderOffscreen(*offscreen, target);
    const std::string path = pixels.savePng("strip_settings_panels.png");
    std::cout << "picture: " << path << "\n";
    EXPECT_TRUE(timer->transition_in.enabled);
    window.reset();
    root->clearChildren();
}

}  // namespace
