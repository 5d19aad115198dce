// The player's tools on the headless toolkit with a workspace: the media's burned-in text
// settings through the selector, quick drawing over the picture, and the size asked for before a
// drawing's screenshot.

#include <gtest/gtest.h>

#include "cards/encoding/burnout_text.h"
#include "cards/static_drawing/canvas_document.h"
#include "cards/static_drawing/canvas_editor.h"
#include "gui/dialogs/popup_select_resolution.h"
#include "gui/widgets/button.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/image.h"
#include "util/dialogs/save_file_dialog.h"
#include "video_player_test_support.h"
#include "workspace/media/assembling.h"
#include "workspace/media/cut.h"
#include "workspace/media/file.h"
#include "workspace/workspace_test_support.h"

namespace {

using video_player_test::PlayerFixture;
using video_player_test::ScriptedClip;

class VideoPlayerTools : public PlayerFixture {
protected:
    void SetUp() override {
        resources["layouts/burnout_text_selector.xml"] =
            video_player_test::sourceFile("resources/layouts/burnout_text_selector.xml");
        PlayerFixture::SetUp();
        ws = workspace::makeWorkspace(&wsHost, dir.str());
        workspace::InitDatabaseResult result = ws_test::run(*ws, workspace::init(*ws, {}));
        ASSERT_TRUE(result.isOk()) << result.message();
        playerWorkspace = ws.get();
        makePlayer({});
    }
    void TearDown() override {
        player.reset();
        PlayerFixture::TearDown();
        ws.reset();
    }

    Shared<gui::Button> toolButton(std::size_t index) {
        return std::dynamic_pointer_cast<gui::Button>(state().toolbarRow.lock()->children.at(index));
    }

    // A press, a move and a release at fractions of the viewport.
    void drawStroke(Vec2f from, Vec2f to) {
        frame();
        const gui::Image& view = *state().viewport;
        auto at = [&](Vec2f f) {
            const Vec2f p = view.cachedPosition + Vec2f{f.x * view.dimensions.x, f.y * view.dimensions.y};
            return std::pair{static_cast<i32>(p.x), static_cast<i32>(p.y)};
        };
        moveTo(at(from).first, at(from).second);
        send(gui::Event::pointer(gui::EventKind::MouseDown, at(from).first, at(from).second, 1));
        moveTo(at(to).first, at(to).second);
        send(gui::Event::pointer(gui::EventKind::MouseUp, at(to).first, at(to).second, 1));
    }

    ws_test::TempDir dir;
    ws_test::FakeHost wsHost;
    Shared<Workspace> ws;
};

TEST_F(VideoPlayerTools, ACutStartsFromItsFilesBurnedInTextAndChangesReachTheMedia) {
    // The cut's file has a text, the cut none of its own.
    auto file = std::make_shared<media::File>(*ws, MediaID{1}, true);
    auto cut = std::make_shared<media::Cut>(*ws, MediaID{2});
    cut->setSource(file);
    BurnoutTextData match;
    match.text = "Match";
    cut->submedia()->setBurnout(match);
    ASSERT_FALSE(cut->burnout().has_value());
    auto clip = std::make_shared<ScriptedClip>(25.0f, 100);
    clip->mediaRecord = cut;
    player->setClip(clip, false, false);

    // Static drawing, then the burned-in text, in the tool row after the two zoom buttons.
    toolButton(3)->click();
    tick();
    ASSERT_TRUE(state().burnoutText);
    BurnoutText& selector = *state().burnoutText;
    ASSERT_TRUE(selector.isOpen());
    EXPECT_EQ(selector.data().text, "Match");
    EXPECT_TRUE(selector.options().textEditable);
    EXPECT_FALSE(selector.options().saveAsDefault);

    state().needsRender = false;
    selector.data().text = "Goal";
    selector.renderPreview();
    ASSERT_TRUE(cut->burnout().has_value());
    EXPECT_EQ(cut->burnout().value().text, "Goal");
    EXPECT_TRUE(cut->isDirty());
    EXPECT_TRUE(state().needsRender);

    state().needsRender = false;
    selector.removeAndClose();
    EXPECT_FALSE(cut->burnout().has_value());
    EXPECT_TRUE(state().needsRender);

    // A montage has no text or drawing of its own.
    auto montage = std::make_shared<ScriptedClip>(25.0f, 100, clip::ClipKind::assembling);
    montage->mediaRecord = std::make_shared<media::Assembling>(*ws, MediaID{3});
    player->setClip(montage, false, false);
    EXPECT_FALSE(toolButton(2)->isEnabled());
    EXPECT_FALSE(toolButton(3)->isEnabled());
    player->setClip(clip, false, false);
    EXPECT_TRUE(toolButton(3)->isEnabled());
}

TEST_F(VideoPlayerTools, QuickDrawingKeepsItsStrokesWhenToggledAndLosesThemWithItsOwnClose) {
    playClip();
    int pressedSignals = 0;
    SignalConnection<bool(u32, Vec2f)> watch;
    player->pointerPressed.connect(watch, [&](u32, Vec2f) {
        ++pressedSignals;
        return false;
    });
    state().toggleQuickDraw();
    ASSERT_TRUE(state().canvasEditor);
    drawStroke({0.2f, 0.3f}, {0.6f, 0.5f});
    ASSERT_TRUE(state().quickDrawLayer.hasStrokes());
    // The press drew; it did not reach the player's own listeners.
    EXPECT_EQ(pressedSignals, 0);

    state().toggleQuickDraw();
    EXPECT_FALSE(state().canvasEditor);
    EXPECT_TRUE(state().quickDrawLayer.hasStrokes());
    drawStroke({0.1f, 0.1f}, {0.2f, 0.2f});
    EXPECT_EQ(state().quickDrawLayer.strokes().size(), 1u);
    EXPECT_EQ(pressedSignals, 1);

    state().toggleQuickDraw();
    ASSERT_NE(state().canvasEditor->closeButton(), nullptr);
    state().canvasEditor->closeButton()->click();
    for (int i = 0; i < 3 && state().canvasEditor; ++i) tick();
    EXPECT_FALSE(state().canvasEditor);
    EXPECT_FALSE(state().quickDrawLayer.hasStrokes());
}

TEST_F(VideoPlayerTools, ADrawingsScreenshotAsksForItsSizeFirst) {
    const std::string layout = "layouts/category/dynamic_drawing/popup_select_resolution.xml";
    resources[layout] = video_player_test::sourceFile("resources/" + layout);
    auto drawing = std::make_shared<ScriptedClip>(25.0f, 100, clip::ClipKind::dynamicDrawing);
    player->setClip(drawing, false, false);
    state().takeScreenshot({0.0f, 0.0f, 1.0f, 1.0f});
    ASSERT_TRUE(state().resolutionPopup);
    EXPECT_FALSE(state().saveDialog);
    EXPECT_EQ(state().resolutionPopup->widthField().getValue(), 320.0f);
    EXPECT_EQ(state().resolutionPopup->heightField().getValue(), 180.0f);
}

}  // namespace

namespace {

// Removing the burned-in text: a media with one loses it; one without is only saved and drawn
// again. Either way nothing of the text stays to be inherited from a stale copy.
TEST_F(VideoPlayerTools, RemovingTheBurnedInTextClearsItAndMarksTheMediaChanged) {
    for (const bool withText : {true, false}) {
        SCOPED_TRACE(withText ? "with a text" : "without one");
        auto media = std::make_shared<media::File>(*ws, MediaID{withText ? 11 : 12}, true);
        if (withText) {
            BurnoutTextData goal;
            goal.text = "Goal";
            media->setBurnout(goal);
        }
        ASSERT_FALSE(media->isDirty());
        state().needsRender = false;
        state().removeBurnoutText(*media);
        EXPECT_FALSE(media->burnout().has_value());
        EXPECT_TRUE(media->isDirty());
        EXPECT_TRUE(state().needsRender);
    }
}

}  // namespace
