// The board editor's canvas on a board view in editor mode, driven by pointer and key events
// through the root: selecting by press and rubber band, moving and resizing with the handles and
// snapping on release, right presses on the board and on buttons, copy and paste by key; and the
// editor's picture with the button builder open over it.

#include <gtest/gtest.h>

#include <algorithm>

#include "cards/coding_board/coding_board_button.h"
#include "cards/coding_board/coding_board_editor_state.h"
#include "cards/coding_board/coding_board_view.h"
#include "cards/entity_list/entity_cache.h"
#include "categories/coding_board/coding_board_button_builder.h"
#include "gui/event.h"
#include "gui/key_state.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "main_window_picture.h"
#include "program/key_names.h"
#include "program/keybindings/default_keybindings.h"
#include "program/keybindings/keybinding_container.h"
#include "util/sdl/window.h"
#include "workspace/coding_boards.h"
#include "workspace/tags.h"
#include "workspace/workspace_test_support.h"

namespace {

using guitest::Pixels;

class CodingBoardCanvasTest : public guitest::MainWindowPicture {
protected:
    CodingBoardCanvasTest() : MainWindowPicture(1600, 900) {}

    void SetUp() override {
        MainWindowPicture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        initKeyNames();
        buildDefaultKeybindings(keybindings);
        ws = workspace::makeWorkspace(&host, dir.str());
        workspace::InitDatabaseResult result = ws_test::run(*ws, workspace::init(*ws, {}));
        ASSERT_TRUE(result.isOk()) << result.message();
        panel = gui::makeChild<guitest::DrawnWidget>(*root);
        panel->setRect({0, 0}, {1600, 900});
        panel->setBackgroundColor({0.11f, 0.12f, 0.14f, 1});
    }
    void TearDown() override {
        gui::setLeftCtrlQuery({});
        view.reset();
        panel.reset();
        ws.reset();
        MainWindowPicture::TearDown();
    }

    // Buttons at the given places, all 144 by 48 unless told; their keys are 1, 2, 3 ...
    void show(std::initializer_list<Vec4f> buttons) {
        for (const Vec4f& b : buttons) {
            db::CodingBoardObject object;
            object.position = {b.x, b.y};
            object.dimensions = {b.z, b.w};
            object.name = "B" + std::to_string(board.objects.size() + 1);
            object.backgroundColor = {0.2f, 0.5f + 0.1f * static_cast<float>(board.objects.size()), 0.8f};
            board.addObject(object);
        }
        CodingBoardView::Params params;
        params.parent = panel.get();
        params.workspace = ws.get();
        params.board = &board;
        params.editor = true;
        params.keybindings = &keybindings;
        view = CodingBoardView::create(std::move(params));
        view->objectsRightClicked.subscribe(listeners,
                                            [this](std::vector<u32> keys) { rightOnObjects.push_back(keys); });
        view->backgroundRightClicked.subscribe(listeners, [this](Vec2f at) { rightOnBoard.push_back(at); });
        draw();
    }
    Pixels draw() { return render(1); }
    CodingBoardEditorState& canvas() { return *view->editorState(); }
    Vec2f origin() const {
        // The board area is the parent of every button widget.
        return view->visual(1)->button()->parent.lock()->getAbsolutePosition();
    }
    void runPosted() { gui::runQueue(*root->getPhysicalWindow()->eventQueue()); }
    void pointer(gui::EventKind kind, Vec2f boardPoint, i32 button = MouseButton::Left) {
        const Vec2f window = origin() + boardPoint;
        gui::Event event = gui::Event::pointer(kind, static_cast<i32>(window.x), static_cast<i32>(window.y),
                                               kind == gui::EventKind::MouseMove ? 0 : button);
        root->onEvent(event);
        runPosted();
        // A frame: the root takes only a few motions per frame.
        root->tick();
    }
    void press(Vec2f p, i32 button = MouseButton::Left) { pointer(gui::EventKind::MouseDown, p, button); }
    void move(Vec2f p) { pointer(gui::EventKind::MouseMove, p); }
    void release(Vec2f p, i32 button = MouseButton::Left) { pointer(gui::EventKind::MouseUp, p, button); }
    void click(Vec2f p, i32 button = MouseButton::Left) {
        press(p, button);
        release(p, button);
    }
    void drag(Vec2f from, Vec2f to) {
        press(from);
        move(from + (to - from) / 2.0f);
        move(to);
        release(to);
    }
    bool sendControl(std::string_view key) {
        gui::Event event = gui::Event::of(gui::EventKind::ControlKey);
        event.control = {getKeyCode(key), 0};
        const bool taken = root->onEvent(event);
        runPosted();
        return taken;
    }
    const db::CodingBoardObject& object(u32 key) { return board.objects.at(key); }

    ws_test::TempDir dir;
    ws_test::FakeHost host;
    Shared<Workspace> ws;
    KeybindingContainer keybindings{"root", ""};
    Shared<guitest::DrawnWidget> panel;
    db::CodingBoardData board;
    uniqptr<CodingBoardView> view;
    std::vector<std::vector<u32>> rightOnObjects;
    std::vector<Vec2f> rightOnBoard;
    WatcherMaster listeners;
};

// A press selects and moves the button; the record follows the pointer unsnapped while the
// visual shows the snapped place, and the release stores the snapped geometry: x -30 gives 0,
// 8 rounds to 16, 7 to 0, and a corner dragged to 37 by 21 stores 32 by 16 (2x1 cells).
TEST_F(CodingBoardCanvasTest, DragsAndResizesSnapOnRelease) {
    show({{0, 0, 144, 48}});
    press({72, 24});
    EXPECT_EQ(canvas().selectedKeys(), std::vector<u32>{1});
    EXPECT_TRUE(canvas().dragInProgress());
    move({76, 24});
    move({80, 24});
    EXPECT_EQ(object(1).position, (Vec2f{8, 0})) << "unsnapped while dragging";
    EXPECT_EQ(canvas().marker(1)->snappedPosition, (Vec2f{16, 0}));
    EXPECT_EQ(view->visual(1)->button()->position, (Vec2f{16, 0})) << "the visual shows where it lands";
    release({80, 24});
    EXPECT_FALSE(canvas().dragInProgress());
    EXPECT_EQ(object(1).position, (Vec2f{16, 0})) << "8 rounds to 16";
    EXPECT_FALSE(canvas().marker(1)->snappedPosition.has_value());

    drag({88, 24}, {95, 24});
    EXPECT_EQ(object(1).position, (Vec2f{16, 0})) << "23 (7 past the grid) rounds to 16";
    drag({88, 24}, {42, 24});
    EXPECT_EQ(object(1).position, (Vec2f{0, 0})) << "x -30 gives 0";

    // The bottom-right corner handle, dragged to 37 by 21.
    press({144, 48});
    move({40, 30});
    move({37, 21});
    CodingBoardEditorState::Marker* marker = canvas().marker(1);
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->handles.draggingCorner);
    EXPECT_EQ(object(1).dimensions, (Vec2f{37, 21}));
    EXPECT_EQ(marker->snappedSize, (Vec2f{32, 16})) << "the label reads 2x1";
    release({37, 21});
    EXPECT_EQ(object(1).dimensions, (Vec2f{32, 16}));
    EXPECT_EQ(object(1).position, (Vec2f{0, 0}));

    // The handles keep 16 between opposite edges.
    drag({32, 16}, {2, 2});
    EXPECT_EQ(object(1).dimensions, (Vec2f{16, 16}));
}

// Plain presses replace the selection, a Ctrl press collects and plain presses then add, a press
// on the empty board clears; a rubber band catches the same buttons in both directions, and
// without Ctrl deselects what lies outside it.
TEST_F(CodingBoardCanvasTest, SelectionByPressAndRubberBand) {
    show({{0, 0, 144, 48}, {224, 0, 144, 48}, {448, 0, 144, 48}});
    click({72, 24});
    click({296, 24});
    EXPECT_EQ(canvas().selectedKeys(), std::vector<u32>{2});
    bool ctrl = true;
    gui::setLeftCtrlQuery([&] { return ctrl; });
    click({72, 24});
    ctrl = false;
    click({520, 24});
    EXPECT_EQ(canvas().selectedKeys(), (std::vector<u32>{2, 1, 3})) << "collecting after a Ctrl press";
    EXPECT_TRUE(canvas().keepSelection());
    click({400, 300});
    EXPECT_TRUE(canvas().selectedKeys().empty());
    EXPECT_FALSE(canvas().keepSelection());

    drag({100, 120}, {300, -20});
    EXPECT_EQ(canvas().selectedKeys(), (std::vector<u32>{1, 2})) << "dragged up and to the right";
    click({400, 300});
    drag({300, -20}, {100, 120});
    EXPECT_EQ(canvas().selectedKeys(), (std::vector<u32>{1, 2})) << "the same band dragged the other way";
    EXPECT_TRUE(canvas().keepSelection());

    // A band that grows over two buttons and shrinks back to one.
    auto growAndShrink = [&] {
        // The band reports once per drawn frame.
        press({-10, 120});
        for (Vec2f p : {Vec2f{150, 60}, Vec2f{300, -20}, Vec2f{100, -20}}) {
            move(p);
            draw();
        }
        release({100, -20});
    };
    ctrl = true;
    growAndShrink();
    EXPECT_EQ(canvas().selectedKeys(), (std::vector<u32>{1, 2})) << "with Ctrl the one left behind stays";
    ctrl = false;
    growAndShrink();
    EXPECT_EQ(canvas().selectedKeys(), std::vector<u32>{1}) << "without Ctrl it goes";
}

// Right presses: on the empty board the board position, near one button its key, near
// overlapping buttons both keys in board order; a multi-selection stays selected.
TEST_F(CodingBoardCanvasTest, RightPressesReachTheEditor) {
    show({{0, 0, 144, 48}, {96, 16, 144, 48}, {400, 0, 144, 48}});
    click({300, 200}, MouseButton::Right);
    ASSERT_EQ(rightOnBoard.size(), 1u);
    EXPECT_EQ(rightOnBoard[0], (Vec2f{300, 200}));
    EXPECT_TRUE(rightOnObjects.empty());

    click({470, 24}, MouseButton::Right);
    click({120, 40}, MouseButton::Right);
    click({-10, -10}, MouseButton::Right);
    ASSERT_EQ(rightOnObjects.size(), 3u);
    EXPECT_EQ(rightOnObjects[0], std::vector<u32>{3});
    EXPECT_EQ(rightOnObjects[1], (std::vector<u32>{1, 2})) << "overlapping buttons";
    EXPECT_EQ(rightOnObjects[2], std::vector<u32>{1}) << "within 16 of the button";

    drag({-10, 120}, {600, 30});
    ASSERT_EQ(canvas().selectedKeys().size(), 3u);
    click({470, 24}, MouseButton::Right);
    EXPECT_EQ(rightOnObjects.back(), std::vector<u32>{3});
    EXPECT_EQ(canvas().selectedKeys().size(), 3u) << "the editor decides what a right press on a selection does";
    EXPECT_EQ(rightOnBoard.size(), 1u);
}

// Ctrl+C copies the selection, Ctrl+V pastes it below where it overlaps nothing, twice; an empty
// copy empties the clipboard; a focused text box keeps its keys.
TEST_F(CodingBoardCanvasTest, CopyAndPasteByKey) {
    show({{0, 0, 144, 48}, {0, 48, 144, 48}});
    click({72, 24});
    EXPECT_TRUE(sendControl("c"));
    EXPECT_EQ(canvas().clipboard().payload().size(), 1u);
    EXPECT_TRUE(sendControl("v"));
    EXPECT_TRUE(sendControl("v"));
    ASSERT_EQ(board.objects.size(), 4u);
    EXPECT_EQ(object(3).position, (Vec2f{0, 96})) << "below both buttons";
    EXPECT_EQ(object(4).position, (Vec2f{0, 144})) << "and below the first copy";
    EXPECT_EQ(object(3).name, "B1");
    EXPECT_NE(view->visual(4), nullptr) << "the board was reloaded";
    EXPECT_EQ(canvas().selectedKeys(), std::vector<u32>{1}) << "pasted buttons are not selected";

    Shared<gui::EditBox> edit = gui::makeChild<gui::EditBox>(*panel);
    root->setFocused(edit.get());
    sendControl("v");
    root->setFocused(nullptr);
    EXPECT_EQ(board.objects.size(), 4u);

    click({400, 400});
    EXPECT_TRUE(sendControl("c"));
    EXPECT_TRUE(canvas().clipboard().payload().empty());
    sendControl("v");
    EXPECT_EQ(board.objects.size(), 4u);
}

// Three snapped buttons, the middle one selected with its handles while its corner is dragged
// (size label and snapped frame), grid dots around the pointer, and the button builder over it.
TEST_F(CodingBoardCanvasTest, EditorPicture) {
    show({{0, 0, 144, 48}, {176, 0, 144, 64}, {0, 96, 160, 48}});
    const Pixels plain = draw();
    press({248, 32});
    release({248, 32});
    press({320, 64});
    move({330, 90});
    move({337, 101});
    const Pixels dragging = draw();
    ASSERT_TRUE(canvas().marker(2));
    EXPECT_EQ(canvas().marker(2)->snappedSize, (Vec2f{160, 96}));
    // A grid dot right next to the pointer lightens the board.
    const Vec2f dot = origin() + Vec2f{336, 96};
    EXPECT_GT(gltest::brightness(dragging.at(static_cast<int>(dot.x), static_cast<int>(dot.y))),
              gltest::brightness(plain.at(static_cast<int>(dot.x), static_cast<int>(dot.y))) + 60);

    EntityCache cache = EntityCache::create(*ws);
    categories::coding_board::UsedStrokes strokes;
    categories::coding_board::CodingBoardButtonBuilder builder(*root, cache, strokes, &board.objectAt(2), 2);
    for (int i = 0; i < 4; ++i) draw();
    draw().savePng("coding_board_editor.png");
}

}  // namespace
