// The tagging editor's side panels drawn in a program window: four panels in the quad layout (a
// tags list, a players list, a coding board with its counters and a labels list) into
// build/test-output/tagging_panels_quad.png, and a board button pressed at three moments of the
// time line, into build/test-output/tagging_board_xvfb.png.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "app/app_test_support.h"
#include "app/categories/category_registry.h"
#include "app/video_player_factory.h"
#include "cards/coding_board/coding_board_button.h"
#include "cards/coding_board/coding_board_view.h"
#include "cards/timeline/timeline.h"
#include "cards/timeline/timeline_view.h"
#include "cards/video_player/program_video_player.h"
#include "categories/tagging/list_container_kinds.h"
#include "categories/tagging/list_container_manager.h"
#include "categories/tagging/registration.h"
#include "categories/tagging/tagging_editor.h"
#include "categories/tagging/tagging_editor_bottom.h"
#include "categories/tagging/tagging_editor_options.h"
#include "gl_test_support.h"
#include "gui/program_window.h"
#include "gui/widgets/button.h"
#include "gui_render_fixture.h"
#include "tagging_picture_fixture.h"
#include "program/key_names.h"
#include "util/json/object.h"
#include "util/text/font_library.h"
#include "workspace/coding_boards.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/tags.h"

namespace {

using categories::tagging::CodingBoardsListContainer;
using categories::tagging::ListContainerLayout;
using categories::tagging::ListContainerManager;
using categories::tagging::ListContainerType;

class TaggingPanelsPicture : public gltest::TaggingEditorPicture {
protected:
    void SetUp() override {
        TaggingEditorPicture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(openNewWorkspace());
    }

    db::TagData saveTag(const std::string& name, Vec3f color) {
        db::TagData tag;
        tag.name = name;
        tag.time_before = 1;
        tag.time_after = 1;
        tag.color = {color.x, color.y, color.z};
        EXPECT_TRUE(workspace::tagSave(ws(), tag));
        return tag;
    }
    db::PlayerData savePlayer(const std::string& name) {
        db::PlayerData player;
        player.name = name;
        EXPECT_TRUE(workspace::playerSave(ws(), player));
        return player;
    }
    // One "Shot" button with a counter, bound to the tag and the player.
    i64 saveBoard(const Uuid& tag, const Uuid& player) {
        db::CodingBoardData board;
        board.name = "Attack board";
        db::CodingBoardObject button;
        button.name = "Shot";
        button.position = {32, 32};
        button.dimensions = {192, 96};
        button.tagUuid = tag;
        button.playerUuid = player;
        button.backgroundColor = {0.9f, 0.3f, 0.2f};
        button.counter = db::CodingBoardCounter{};
        board.addObject(std::move(button));
        EXPECT_TRUE(workspace::codingBoardSave(ws(), board));
        return board.id->value;
    }
    void openEditor() {
        document = std::make_shared<db::TaggingData>();
        categories::tagging::TaggingEditorOptions options;
        options.tagging = document;
        editor = std::make_unique<categories::tagging::TaggingEditorPimpl>(*program, ws(), std::move(options));
        ASSERT_NE(editor->listContainers(), nullptr) << "the left panel holds the side panels";
        TimelineView& view = *editor->bottomBar()->view();
        view.setFallbackFps(Fps);
        view.setFallbackFrameCount(static_cast<i32>(10 * Fps));
    }
    // The editor's time and cursor at the second, as a paused seek leaves them.
    void seek(float seconds) {
        editor->core().setCurrentTime(seconds);
        editor->bottomBar()->view()->seekFrame(static_cast<u32>(seconds * Fps), false);
        editor->bottomBar()->setCursor(seconds);
    }
    // The board panel opened on the board (as a restored panel does).
    CodingBoardsListContainer* showBoard(u32 slot, i64 board) {
        ojson::Object state;
        state.setInt64("id", board);
        state.setFloat("zoom", 1.0f);
        return static_cast<CodingBoardsListContainer*>(
            editor->listContainers()->setSlotKind(ListContainerType::codingBoards, slot, &state));
    }
    void sendMouse(u32 type, Vec2f at) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = window->sdlWindowId();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = static_cast<int>(at.x);
        event.button.y = static_cast<int>(at.y);
        window->handleEvent(event);
    }
    guitest::Pixels shoot(const std::string& name) {
        frames(3);
        gui::ProgramWindows* windows = program->guiRoot()->getProgramWindows();
        EXPECT_TRUE(windows && windows->size() > 0);
        guitest::Pixels picture = guitest::readFramebuffer(windows->at(0)->framebuffer, false);
        EXPECT_FALSE(picture.savePng(name).empty());
        return picture;
    }

    Shared<db::TaggingData> document;
};

TEST_F(TaggingPanelsPicture, FourPanelsInTheQuadLayout) {
    const db::TagData shot = saveTag("Shot", {0.9f, 0.3f, 0.2f});
    saveTag("Pass", {0.25f, 0.55f, 0.95f});
    saveTag("Cross", {0.3f, 0.8f, 0.35f});
    const db::PlayerData anna = savePlayer("Anna");
    savePlayer("Ben");
    for (const char* name : {"header", "left foot", "counter"}) {
        db::LabelData label;
        label.name = name;
        ASSERT_TRUE(workspace::labelSave(ws(), label));
    }
    const i64 board = saveBoard(shot.uuid, anna.uuid);
    openEditor();
    ListContainerManager& panels = *editor->listContainers();
    panels.setLayout(ListContainerLayout::quad);
    ASSERT_NE(panels.setSlotKind(ListContainerType::tags, 0), nullptr);
    ASSERT_NE(panels.setSlotKind(ListContainerType::players, 1), nullptr);
    CodingBoardsListContainer* boardPanel = showBoard(2, board);
    ASSERT_NE(boardPanel, nullptr);
    ASSERT_NE(panels.setSlotKind(ListContainerType::labels, 3), nullptr);
    for (float at : {2.0f, 6.0f}) {
        seek(at);
        // The counter counts the events that match the button: Shot with Anna.
        editor->tagActivateChain({shot.id->value, {}, {}, {anna.id->value}, {}, {}, 0});
        frames(2);
    }
    frames(10);
    ASSERT_NE(boardPanel->boardView(), nullptr);
    CodingBoardView& view = *boardPanel->boardView();
    EXPECT_EQ(view.visual(view.visualOrder().at(0))->counterText(), "2");

    // Plus and minus only in the last slot's button row; every slot has its close button.
    ASSERT_EQ(panels.slots().size(), 4u);
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(panels.slots()[i].plus != nullptr, i == 3) << i;
        EXPECT_EQ(panels.slots()[i].minus != nullptr, i == 3) << i;
        ASSERT_NE(panels.slots()[i].close, nullptr);
        EXPECT_TRUE(panels.slots()[i].close->isEnabled());
    }
    // Without the timeline pane the left column takes the window's height.
    program->setBottomPanelVisible(false);
    shoot("tagging_panels_quad.png");
}

TEST_F(TaggingPanelsPicture, ABoardButtonPressedAtThreeMoments) {
    const db::TagData shot = saveTag("Shot", {0.9f, 0.3f, 0.2f});
    const db::PlayerData a = savePlayer("A");
    const i64 board = saveBoard(shot.uuid, a.uuid);
    openEditor();
    CodingBoardsListContainer* boardPanel = showBoard(0, board);
    ASSERT_NE(boardPanel, nullptr);
    frames(3);
    ASSERT_NE(boardPanel->boardView(), nullptr);
    CodingBoardView& view = *boardPanel->boardView();
    CodingBoardButton& visual = *view.visual(view.visualOrder().at(0));
    for (float at : {2.0f, 5.0f, 8.0f}) {
        seek(at);
        frames(1);
        const Vec2f centre = visual.button()->cachedPosition + visual.button()->dimensions / 2.0f;
        sendMouse(SDL_MOUSEBUTTONDOWN, centre);
        frames(1);
        sendMouse(SDL_MOUSEBUTTONUP, centre);
        frames(2);
    }
    frames(30);

    Timeline& timeline = editor->timeline();
    std::vector<std::string> captions;
    for (TimelineEntity* bar : timeline.allEntities()) captions.emplace_back(timeline.entityLabel(bar));
    EXPECT_EQ(captions, (std::vector<std::string>{"Shot[A]", "Shot[A]", "Shot[A]"}));
    std::vector<float> starts;
    for (const tagging_data::EntityRef& ref : document->entitiesByTime(shot.uuid))
        starts.push_back(ref.entity->timeStart);
    EXPECT_EQ(starts, (std::vector<float>{1, 4, 7}));
    EXPECT_EQ(visual.counterText(), "3");
    shoot("tagging_board_xvfb.png");
}

}  // namespace
