// A montage frame drawn by the montage's render pass: colour strips on three rows (row 0 on top),
// one cropped and rotated, one halfway through a "circle" wipe, one selected with its transform
// editor's handles and the snapping grid during a drag (build/test-output/montage_colour_strips.png);
// and the transition masks as a contact sheet (build/test-output/transition_images.png).

#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>

#include "assembling/manager/manager.h"
#include "assembling/manager/manager_context.h"
#include "assembling/manager/render_args.h"
#include "assembling/manager/track.h"
#include "assembling/registration.h"
#include "assembling/strip/strip_color.h"
#include "assembling/strip/strip_registry.h"
#include "assembling/strip_shader_programs.h"
#include "cards/video_player/player_host.h"
#include "gui/components/transform_rect_editor.h"
#include "gui_render_fixture.h"
#include "montage_gl_fixture.h"
#include "program/keybindings/keybinding_container.h"
#include "program/settings.h"
#include "util/co/coro.h"
#include "util/image/image.h"
#include "util/image/load.h"
#include "util/json/json.h"
#include "util/math/mat4.h"
#include "util/render/texture.h"
#include "visual/asset_manager.h"
#include "visual_gl_fixture.h"
#include "workspace/media/assembling.h"
#include "workspace/workspace.h"
#include "workspace/workspace_test_support.h"

namespace {

using assembling::StripColor;
using gltest::Rgba;

class MontagePicture : public gltest::MontageGlTest {
protected:
};

Shared<StripColor> makeStrip(assembling::Manager& manager, i32 row, Vec3f colour) {
    Shared<assembling::Strip> made;
    manager.createColorStrip([&](Shared<assembling::Strip> strip) { made = std::move(strip); });
    auto strip = std::static_pointer_cast<StripColor>(made);
    strip->track = manager.getOrCreateTrack(row);
    strip->placeEntityOnTrackRow();
    strip->setColor(colour);
    return strip;
}

TEST_F(MontagePicture, ColourStripsOnThreeRowsWithAWipeACropAndADraggedEditor) {
    const float aspect = manager->aspectRatio();
    // Row 2 (drawn first): a dark blue background over the whole frame.
    Shared<StripColor> background = makeStrip(*manager, 2, {0.1f, 0.15f, 0.35f});
    // Row 1: an orange rectangle, cropped at its left and top and turned by 0.3 rad.
    Shared<StripColor> turned = makeStrip(*manager, 1, {1.0f, 0.55f, 0.1f});
    turned->transform().left.setValue(0.15f);
    turned->transform().right.setValue(0.95f);
    turned->transform().top.setValue(0.1f);
    turned->transform().bottom.setValue(0.6f);
    turned->transform().cropLeft.setValue(0.2f);
    turned->transform().cropTop.setValue(0.25f);
    turned->transform().angle.setValue(0.3f);
    // Row 0 (on top): green, halfway through a one-second "circle" wipe at frame 15.
    Shared<StripColor> wiped = makeStrip(*manager, 0, {0.2f, 0.85f, 0.3f});
    wiped->transform().left.setValue(aspect * 0.5f);
    wiped->transform().right.setValue(aspect * 0.95f);
    wiped->transform().top.setValue(0.35f);
    wiped->transform().bottom.setValue(0.9f);
    wiped->transition_in.enabled = true;
    wiped->transition_in.duration = 1.0f;
    wiped->transition_in.setImageName("circle");
    // Row 0 as well: a translucent white strip over the orange one's lower corner, selected and
    // being dragged.
    Shared<StripColor> dragged = makeStrip(*manager, 0, {0.95f, 0.95f, 1.0f});
    dragged->opacity().setValue(0.6f);
    dragged->setPosition(0);
    dragged->transform().left.setValue(0.1f);
    dragged->transform().right.setValue(0.5f);
    dragged->transform().top.setValue(0.55f);
    dragged->transform().bottom.setValue(0.95f);
    manager->selectStrip(dragged);
    ASSERT_EQ(manager->setFrame(context, 15, false), 0);

    bool changed = false;
    // The preview's space: x 0..1 across the picture.
    ASSERT_EQ(manager->transformEditorPress(1, changed, {0.3f / aspect, 0.82f}), 1);
    EXPECT_TRUE(manager->transformEditorMove(changed, {0.32f / aspect, 0.8f}));
    ASSERT_TRUE(dragged->transformEditor().moving);

    Framebuffer target(*renderer);
    u64 status = 0;
    guitest::Pixels pixels = renderFrame(target, true, &status);
    const std::string path = pixels.savePng("montage_colour_strips.png");
    EXPECT_EQ(status & 0xff, 1u);

    // The background shows where nothing covers it; row 0 and row 1 cover it.
    // (Inside a cell of the grid, which is drawn over everything during the drag.)
    const Rgba navy = pixels.at(1265, 45);
    EXPECT_NEAR(navy.b, 89, 3) << navy;
    EXPECT_LT(navy.r, 40);
    const Rgba orange = pixels.at(500, 300);
    EXPECT_GT(orange.r, 230) << orange;
    EXPECT_GT(orange.g, 120);
    EXPECT_LT(orange.b, 60);
    // The crop removed the rectangle's upper left part: the background shows there.
    const Rgba cropped = pixels.at(250, 110);
    EXPECT_LT(cropped.r, 60) << cropped;
    // The wipe shows the middle of the green strip and hides its corners at this frame.
    const Rgba middle = pixels.at(932, 450);
    EXPECT_GT(middle.g, 190) << middle;
    EXPECT_LT(middle.r, 100);
    const Rgba corner = pixels.at(650, 270);
    EXPECT_LT(corner.g, 160) << corner;
    EXPECT_NE(corner, middle);
    // The translucent white strip lies over the background...
    const Rgba translucent = pixels.at(200, 640);
    EXPECT_GT(translucent.r, 130) << translucent;
    EXPECT_LT(translucent.r, 230);
    const Rgba overOrange = pixels.at(300, 400);
    EXPECT_GT(overOrange.b, 120) << overOrange << ": row 0 lies over row 1";
    EXPECT_GT(overOrange.r, 200);
    // ...with the grid of the drag over the picture elsewhere (a horizontal line at 1/24).
    int gridLit = 0;
    for (int y = 28; y <= 31; ++y) {
        int lit = 0;
        for (int x = 1100; x < 1200; ++x) lit += pixels.at(x, y).r > navy.r + 20 ? 1 : 0;
        gridLit = std::max(gridLit, lit);
    }
    EXPECT_GT(gridLit, 50) << "the grid line at row 1 of 24";

    auto* programs = assembling::StripShaderPrograms::of(*host);
    ASSERT_NE(programs, nullptr);
    EXPECT_EQ(programs->gridColumns, 42u) << "trunc(16 / 9 × 24)";
    EXPECT_EQ(programs->gridRows, 24u);
    EXPECT_EQ(programs->gridBuilds, 1u);
    renderFrame(target, true);
    EXPECT_EQ(programs->gridBuilds, 1u) << "the same size builds the grid once";
    std::cout << "picture: " << path << "\n";
}

TEST_F(MontagePicture, HiddenTracksAndInactiveStripsAreNotDrawn) {
    Shared<StripColor> top = makeStrip(*manager, 0, {1.0f, 0.0f, 0.0f});
    Shared<StripColor> below = makeStrip(*manager, 1, {0.0f, 0.0f, 1.0f});
    ASSERT_EQ(manager->setFrame(context, 10, false), 0);
    Framebuffer target(*renderer);
    guitest::Pixels pixels = renderFrame(target, false);
    EXPECT_EQ(pixels.at(640, 360), (Rgba{255, 0, 0, 255})) << "row 0 covers row 1";

    // Selected but not dragged: the editor's frame and handles, no grid.
    manager->selectStrip(below);
    renderFrame(target, true);
    auto* programs = assembling::StripShaderPrograms::of(*host);
    ASSERT_NE(programs, nullptr);
    EXPECT_EQ(programs->gridBuilds, 0u) << "the grid shows only during a drag";
    manager->clearSelection();

    top->track->visible = false;
    pixels = renderFrame(target, false);
    EXPECT_EQ(pixels.at(640, 360), (Rgba{0, 0, 255, 255})) << "an invisible track is not drawn";

    ASSERT_EQ(manager->setFrame(context, 100, false), 0);
    u64 status = 0;
    pixels = renderFrame(target, false, &status);
    EXPECT_EQ(status, 1u) << "nothing active";
    EXPECT_EQ(pixels.at(640, 360), (Rgba{0, 0, 0, 255}));
}

TEST_F(MontagePicture, CropsAndScaleKeepTheMiddleOfTheRectangle) {
    Shared<StripColor> strip = makeStrip(*manager, 0, {1.0f, 0.0f, 0.0f});
    ASSERT_EQ(manager->setFrame(context, 0, false), 0);
    Framebuffer target(*renderer);
    const Rgba red{255, 0, 0, 255};
    const Rgba black{0, 0, 0, 255};
    struct Case {
        const char* what;
        float scale;
        float crop;
    };
    // Both keep 320..960 × 180..540 of the 1280 × 720 frame.
    for (const Case& c : {Case{"scale 0.5 about the centre", 0.5f, 0.0f}, Case{"crops of 0.25", 1.0f, 0.25f}}) {
        SCOPED_TRACE(c.what);
        strip->transform().scale.setValue(c.scale);
        for (gui::AnimatedValue* crop : {&strip->transform().cropLeft, &strip->transform().cropRight,
                                         &strip->transform().cropTop, &strip->transform().cropBottom}) {
            crop->setValue(c.crop);
        }
        guitest::Pixels pixels = renderFrame(target, false);
        EXPECT_EQ(pixels.at(640, 360), red);
        EXPECT_EQ(pixels.at(325, 185), red);
        EXPECT_EQ(pixels.at(955, 535), red);
        EXPECT_EQ(pixels.at(315, 360), black);
        EXPECT_EQ(pixels.at(965, 360), black);
        EXPECT_EQ(pixels.at(640, 175), black);
        EXPECT_EQ(pixels.at(640, 545), black);
    }
}

TEST_F(MontagePicture, ABarWhoseStripLeftTheMontageIsSkippedAndToldOnce) {
    Shared<StripColor> kept = makeStrip(*manager, 1, {0.0f, 1.0f, 0.0f});
    Shared<StripColor> removed = makeStrip(*manager, 0, {1.0f, 0.0f, 0.0f});
    // Held elsewhere (an undo step, say): its bar stays on the timeline.
    manager->removeStrip(removed);
    ASSERT_EQ(manager->setFrame(context, 0, false), 0);
    Framebuffer target(*renderer);
    LogCapture log;
    guitest::Pixels pixels = renderFrame(target, false);
    renderFrame(target, false);
    const std::string lines = log.take();
    EXPECT_EQ(pixels.at(640, 360), (Rgba{0, 255, 0, 255})) << "the frames after it are drawn";
    EXPECT_EQ(gltest::countOccurrences(lines, "a timeline bar has no strip"), 1) << lines;
}

// A strip that tells which blending it was drawn with and hands back a result of its choosing.
class BlendProbe final : public assembling::Strip {
public:
    BlendProbe(assembling::Manager& manager, Shared<assembling::Track> track) : Strip(manager, std::move(track)) {}
    assembling::StripType type() const override { return assembling::StripType::timer; }
    int pitchRenderMode() const override { return pitchMode; }
    void getDuration(assembling::StripContext*, DurationCallback callback) override { callback(100); }
    u64 draw(const assembling::StripDrawArgs& args) override {
        blends.push_back(args.renderer.currentBlend());
        return result;
    }
    void createSettingsPanel(WatcherMaster&, gui::Widget&, assembling::StripPanelOwner&, gui::AnimatedSliderOptions&,
                             Func<void()> done) override {
        done();
    }
    void applyTimelineRange(assembling::ManagerContext*, const TimelineEntity&) override {}

    int pitchMode = 0;
    u64 result = 0;
    std::vector<BlendMode> blends;
};

TEST_F(MontagePicture, PitchModeStripsBlendPremultipliedAndTheStatusFoldsTheResults) {
    assembling::registerStripType(assembling::StripType::timer,
                                  [](assembling::Manager& manager, Shared<assembling::Track> track) {
                                      return std::make_shared<BlendProbe>(manager, std::move(track));
                                  });
    auto add = [&](int row) {
        ojson::ValuePtr json = ojson::parse(R"({"type":"timer","entity_row_index":)" + std::to_string(row) + "}");
        boost::asio::io_context io;
        Shared<assembling::Strip> strip;
        boost::asio::co_spawn(io, manager->createStrip(*json->asObject()),
                              [&](std::exception_ptr, Shared<assembling::Strip> made) { strip = std::move(made); });
        io.run();
        return std::static_pointer_cast<BlendProbe>(strip);
    };
    Shared<BlendProbe> lower = add(1);
    Shared<BlendProbe> upper = add(0);
    upper->pitchMode = 1;
    lower->result = 0x0000'0001'0000'0007ull;
    upper->result = 0x0000'0002'0000'0009ull;
    ASSERT_EQ(manager->setFrame(context, 0, false), 0);
    Framebuffer target(*renderer);
    u64 status = 0;
    renderFrame(target, false, &status);
    assembling::registerStripType(assembling::StripType::timer, {});
    EXPECT_EQ(lower->blends, std::vector<BlendMode>{BlendMode::Alpha});
    EXPECT_EQ(upper->blends, std::vector<BlendMode>{BlendMode::Premultiplied}) << "pitch mode";
    EXPECT_EQ(status, 0x0000'0009'0000'0301ull) << "bit 0, the OR of bits 32-39 at 8-15, the last strip's low half";
}

class StripProgramsGl : public gltest::VisualGl {};

TEST_F(StripProgramsGl, TheStripProgramsLinkOnCoreAndEsContexts) {
    for (bool es : {false, true}) {
        SCOPED_TRACE(es ? "ES" : "core");
        if (es) {
            TearDown();
            start(true);
        }
        assembling::StripShaderPrograms programs(*renderer);
        const assembling::StripColorProgram& colour = programs.colorProgram();
        EXPECT_TRUE(colour.linked);
        for (i32 location : {colour.color, colour.transitionTime, colour.transitionType, colour.texTransition}) {
            EXPECT_GE(location, 0);
        }
        EXPECT_EQ(&programs.colorProgram(), &colour) << "built once";
        const assembling::StripMediaProgram& media = programs.mediaProgram();
        EXPECT_TRUE(media.linked);
        for (i32 location :
             {media.opacity, media.texSolid, media.transitionTime, media.transitionType, media.texTransition}) {
            EXPECT_GE(location, 0);
        }
    }
}

TEST_F(MontagePicture, TransitionMasksContactSheet) {
    // The 31 masks and the fade icon, eight to a row, each over its name's slot.
    const int cellWidth = 256;
    const int cellHeight = 144;
    const int columns = 8;
    std::vector<std::string> names(assembling::TRANSITION_IMAGES.begin(), assembling::TRANSITION_IMAGES.end());
    names.push_back("vis_fade");
    const int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
    Framebuffer sheet(*renderer);
    ASSERT_TRUE(sheet.resize({static_cast<u32>(columns * (cellWidth + 8)), static_cast<u32>(rows * (cellHeight + 8))},
                             FramebufferFormat::Rgba, 2, false, false));
    StateGuard bound = renderer->pushFramebuffer(&sheet);
    StateGuard viewport = renderer->pushViewport(0, 0, columns * (cellWidth + 8), rows * (cellHeight + 8));
    renderer->clear({0.2f, 0.1f, 0.25f, 1.0f});
    renderer->pushMatrix(
        Mat4::ortho(0, static_cast<float>(columns * (cellWidth + 8)), 0, static_cast<float>(rows * (cellHeight + 8))));
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string path = "transitions/" + names[i] + ".webp";
        Optional<Image> image = image::load(ImageSource{path, false});
        ASSERT_TRUE(image) << path;
        EXPECT_EQ(image->width, 256) << path;
        EXPECT_EQ(image->height, 144) << path;
        Shared<Texture> texture = host->assetManager->textureCache().get(ImageSource{path, false}, 2, false, 0);
        ASSERT_TRUE(texture && texture->isValid()) << path;
        const float x = static_cast<float>((static_cast<int>(i) % columns) * (cellWidth + 8) + 4);
        const float y = static_cast<float>((static_cast<int>(i) / columns) * (cellHeight + 8) + 4);
        renderer->drawTextureMatrix(
            *texture, Mat4::translateScale({x, y}, {static_cast<float>(cellWidth), static_cast<float>(cellHeight)}));
    }
    renderer->popMatrix();
    guitest::Pixels pixels = guitest::readFramebuffer(sheet, true);
    std::cout << "picture: " << pixels.savePng("transition_images.png") << "\n";
    // slide_left: white at the left edge, black at the right; circle: white in the middle.
    EXPECT_GT(pixels.at(6, 76).r, 240);
    EXPECT_LT(pixels.at(4 + 254, 76).r, 15);
    const int circleX = 4 * (cellWidth + 8) + 4 + 128;
    EXPECT_GT(pixels.at(circleX, 76).r, 240);
    EXPECT_LT(pixels.at(circleX - 126, 6).r, 20);
}

}  // namespace
