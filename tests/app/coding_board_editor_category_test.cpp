// The coding board editor category in a program: opened from a board id through the switch's
// argument record, the board written back when the category is left, a board id without a row
// leaving the category empty and the workspace untouched, and the catalog's boards tab opening one.

#include <gtest/gtest.h>

#include <functional>

#include "app/categories/category_registry.h"
#include "app/program.h"
#include "app_test_support.h"
#include "cards/coding_board/coding_board_button.h"
#include "cards/coding_board/coding_board_editor_state.h"
#include "cards/coding_board/coding_board_view.h"
#include "cards/entity_list/entity_list_private.h"
#include "categories/catalog/catalog_category.h"
#include "categories/catalog/registration.h"
#include "categories/coding_board/coding_board_button_builder.h"
#include "categories/coding_board/coding_board_editor.h"
#include "categories/coding_board/coding_board_preview_popup.h"
#include "categories/coding_board/registration.h"
#include "gui/menus/context_menu.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "util/co/task_runner.h"
#include "workspace/coding_boards.h"
#include "workspace/workspace.h"

namespace {

class CodingBoardEditorCategory : public apptest::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        categories::coding_board::registerCategories();
        categories::catalog::registerCategories();
        startProgram();
        run(program->openWorkspace(makeWorkspaceDir("ws"), workspace::InitSettings{true, false, true}));
        ASSERT_NE(program->workspace(), nullptr);
    }
    void TearDown() override {
        ProgramFixture::TearDown();
        app::unregisterCategory(app::CategoryType::codingBoardEditor);
        app::unregisterCategory(app::CategoryType::catalog);
    }
    Workspace& ws() { return *program->workspace(); }

    // Saves a board of buttons at the given places (144 by 48) and opens it in the editor.
    categories::coding_board::CodingBoardEditor& openBoard(std::initializer_list<Vec2f> places) {
        db::CodingBoardData saved;
        saved.name = "Attack";
        for (Vec2f place : places) {
            db::CodingBoardObject button;
            button.name = "At " + std::to_string(static_cast<int>(place.x));
            button.position = place;
            button.dimensions = {144, 48};
            saved.addObject(button);
        }
        workspace::codingBoardSave(ws(), saved);
        boardId = *saved.id;
        program->openCodingBoardEditor(boardId.value);
        auto* editor = dynamic_cast<categories::coding_board::CodingBoardEditor*>(program->currentCategory());
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
    // The key of the button at that place in the editor's board.
    static u32 keyAt(categories::coding_board::CodingBoardEditor& editor, Vec2f place) {
        for (const auto& [key, object] : editor.board()->objects)
            if (object.position == place) return key;
        ADD_FAILURE() << "no button at " << place.x;
        return 0;
    }
    void choose(gui::ContextMenu& menu, u32 id) {
        for (const gui::ContextMenu::Entry& entry : menu.entries())
            if (entry.id == id && entry.button) entry.button->click();
        // The click, then the menu's answer, each go through the window's queue.
        for (int i = 0; i < 3; ++i) {
            gui::runQueue(*program->guiRoot()->getPhysicalWindow()->eventQueue());
            settle();
        }
    }
    std::vector<u32> entryIds(gui::ContextMenu& menu) {
        std::vector<u32> ids;
        for (const gui::ContextMenu::Entry& entry : menu.entries()) ids.push_back(entry.id);
        return ids;
    }
    void pollWorkspace() { ws().taskRunner()->poll(); }

    CodingBoardID boardId{0};
};

TEST_F(CodingBoardEditorCategory, OpensTheBoardAndWritesItBackOnLeaving) {
    db::CodingBoardData board;
    board.name = "Attack";
    db::CodingBoardObject shot;
    shot.name = "Shot";
    shot.position = {32, 16};
    shot.dimensions = {144, 48};
    board.addObject(shot);
    workspace::codingBoardSave(ws(), board);

    const std::size_t panelChildren = program->categoryPanel()->children.size();
    program->openCodingBoardEditor(board.id->value);
    ASSERT_EQ(program->currentCategoryType(), app::CategoryType::codingBoardEditor);
    EXPECT_GT(program->categoryPanel()->children.size(), panelChildren) << "the board view fills the panel";

    program->openWelcome();
    db::CodingBoardData reread;
    ASSERT_TRUE(workspace::codingBoardGet(ws(), *board.id, reread));
    ASSERT_EQ(reread.objects.size(), 1u);
    EXPECT_EQ(reread.objects.begin()->second.position, (Vec2f{32, 16}));
    EXPECT_EQ(reread.name, "Attack");
}

TEST_F(CodingBoardEditorCategory, BoardIdWithoutRowLeavesTheCategoryEmpty) {
    program->openCodingBoardEditor(4711);
    EXPECT_EQ(program->currentCategoryType(), app::CategoryType::codingBoardEditor);
    program->openWelcome();
    EXPECT_TRUE(workspace::codingBoardListIds(ws()).empty()) << "nothing saved";
}

TEST_F(CodingBoardEditorCategory, SelectingABoardInTheCatalogOpensTheEditor) {
    db::CodingBoardData board;
    board.name = "Attack";
    ASSERT_TRUE(workspace::codingBoardSave(ws(), board));
    program->switchCategory(app::CategoryType::catalog);
    ASSERT_EQ(program->currentCategoryType(), app::CategoryType::catalog);
    auto& catalog = *static_cast<category::Catalog*>(program->currentCategory());
    catalog.showTab(category::CatalogTab::codingBoards);
    catalog.list().state().select(EntityId(*board.id));
    EXPECT_EQ(program->currentCategoryType(), app::CategoryType::catalog) << "not while the list tells of it";
    for (int i = 0; i < 3; ++i) {
        ws().taskRunner()->poll();
        settle();
    }
    EXPECT_EQ(program->currentCategoryType(), app::CategoryType::codingBoardEditor);
}

TEST_F(CodingBoardEditorCategory, PreviewShowsALiveCopyOfTheBoard) {
    db::CodingBoardData board;
    db::CodingBoardObject shot;
    shot.name = "Shot";
    shot.dimensions = {144, 48};
    const u32 key = board.addObject(shot);
    bool done = false;
    {
        categories::coding_board::CodingBoardPreviewPopup preview(*program->categoryPanel(), ws(), board);
        preview.onDone = [&] { done = true; };
        ASSERT_NE(preview.view(), nullptr);
        EXPECT_NE(preview.view()->visual(key), nullptr) << "the button as a live board shows it";
        board.objects.clear();
        EXPECT_EQ(preview.board().objects.size(), 1u) << "later edits do not reach the preview";
        preview.close();
    }
    EXPECT_TRUE(done);
}

// Right presses as the canvas reports them: one button opens its builder, overlapping buttons
// a menu that picks one (entries key + 100), a press on a multi-selection the REMOVE menu, which
// removes all of them; what was removed stays removed when the board is reopened.
TEST_F(CodingBoardEditorCategory, RightPressesOnButtons) {
    auto& editor = openBoard({{0, 0}, {96, 16}, {400, 0}});
    CodingBoardView& view = *editor.view();
    const u32 left = keyAt(editor, {0, 0});
    const u32 middle = keyAt(editor, {96, 16});
    const u32 right = keyAt(editor, {400, 0});

    view.objectsRightClicked.emit({right});
    ASSERT_NE(editor.builder(), nullptr);
    EXPECT_EQ(editor.builder()->titleKey(), "CODING_BOARD.EDIT_BUTTON");
    EXPECT_EQ(editor.builder()->panel().key(), right);

    view.objectsRightClicked.emit({left, middle});
    gui::ContextMenu* pick = editor.contextMenu();
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(entryIds(*pick), (std::vector<u32>{left + 100, middle + 100}));
    choose(*pick, middle + 100);
    ASSERT_NE(editor.builder(), nullptr);
    EXPECT_EQ(editor.builder()->panel().key(), middle) << "the picked button's builder replaced the open one";

    CodingBoardEditorState& canvas = *view.editorState();
    canvas.select(right);
    view.objectsRightClicked.emit({right});
    EXPECT_EQ(editor.builder()->panel().key(), right) << "one selected button: its builder";

    for (u32 key : {left, middle}) canvas.select(key);
    view.objectsRightClicked.emit({middle});
    gui::ContextMenu* remove = editor.contextMenu();
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(entryIds(*remove), std::vector<u32>{1});
    choose(*remove, 1);
    EXPECT_TRUE(editor.board()->objects.empty()) << "all three selected buttons removed";
    EXPECT_EQ(view.visual(left), nullptr);
    EXPECT_TRUE(canvas.selectedKeys().empty());

    program->openWelcome();
    db::CodingBoardData reread;
    ASSERT_TRUE(workspace::codingBoardGet(ws(), boardId, reread));
    EXPECT_TRUE(reread.objects.empty());
}

// A right press on the empty board opens the builder for a new button at that place; accepted,
// the button lands below the button it would overlap; the builder closes at the runner's next
// poll, and a second new builder replaces the first.
TEST_F(CodingBoardEditorCategory, NewButtonFromARightPressOnTheBoard) {
    auto& editor = openBoard({{0, 0}});
    CodingBoardView& view = *editor.view();
    view.backgroundRightClicked.emit(Vec2f{0, 0});
    ASSERT_NE(editor.builder(), nullptr);
    EXPECT_EQ(editor.builder()->titleKey(), "CODING_BOARD.NEW_BUTTON");
    view.backgroundRightClicked.emit(Vec2f{0, 0});
    ASSERT_NE(editor.builder(), nullptr) << "a second new builder replaces the first";

    editor.builder()->accept();
    EXPECT_NE(editor.builder(), nullptr) << "not closed inside its own notification";
    ASSERT_EQ(editor.board()->objects.size(), 2u);
    const u32 added = keyAt(editor, {0, 48});
    EXPECT_EQ(editor.board()->objects.at(added).dimensions, (Vec2f{144, 48}));
    EXPECT_NE(view.visual(added), nullptr);
    pollWorkspace();
    EXPECT_EQ(editor.builder(), nullptr);
}

// The name box: the board keeps the name without the white space around it (space, tab, line
// feed, vertical tab, form feed, carriage return, and nothing else: a no-break space is text),
// while the box keeps what was typed; the board view is not rebuilt and nothing is saved before
// the editor closes.
TEST_F(CodingBoardEditorCategory, NameIsStoredWithoutTheWhiteSpaceAroundIt) {
    auto& editor = openBoard({{0, 0}});
    const u32 key = keyAt(editor, {0, 0});
    ASSERT_NE(editor.view()->visual(key), nullptr);
    // A rebuild drops every button's widget.
    const Weak<gui::Widget> buttonWidget = editor.view()->visual(key)->button()->weak_from_this();
    std::vector<gui::EditBox*> fields;
    std::function<void(gui::Widget&)> collect = [&](gui::Widget& widget) {
        if (auto* box = dynamic_cast<gui::EditBox*>(&widget)) fields.push_back(box);
        for (const Shared<gui::Widget>& child : widget.children) collect(*child);
    };
    collect(*program->settingsFlow());
    ASSERT_FALSE(fields.empty());
    gui::EditBox& name = *fields[0];

    struct Case {
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {" \tHome board\n ", "Home board"},
        {"\v\f\r Away  end \t", "Away  end"},
        {" \t\n\v\f\r ", ""},
        {"\xC2\xA0Zone 14\xC2\xA0", "\xC2\xA0Zone 14\xC2\xA0"},
        {"\t\xC3\x84rger \xE2\x80\x94 Z\xC3\xBCrich ", "\xC3\x84rger \xE2\x80\x94 Z\xC3\xBCrich"},
        {"Attack", "Attack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        name.setText(c.typed, true);
        const std::string shown = name.getText();
        gui::runQueue(*program->guiRoot()->getPhysicalWindow()->eventQueue());
        settle();
        EXPECT_EQ(editor.board()->name, c.stored);
        EXPECT_EQ(name.getText(), shown) << "the box keeps the typed text";
        EXPECT_FALSE(buttonWidget.expired()) << "the board view is not rebuilt";
    }

    name.setText(" \tHome board\n ", true);
    gui::runQueue(*program->guiRoot()->getPhysicalWindow()->eventQueue());
    EXPECT_TRUE(name.getText().starts_with(" \t"));
    db::CodingBoardData stored;
    ASSERT_TRUE(workspace::codingBoardGet(ws(), boardId, stored));
    EXPECT_EQ(stored.name, "Attack") << "nothing is saved while the editor is open";
    program->openWelcome();
    ASSERT_TRUE(workspace::codingBoardGet(ws(), boardId, stored));
    EXPECT_EQ(stored.name, "Home board");
}

// The settings panel: the name, a background image chosen in the picker's path field (stored as
// the absolute path, the colour left alone although no picture is there) and the export card.
TEST_F(CodingBoardEditorCategory, SettingsPanelNameBackgroundImageAndExport) {
    auto& editor = openBoard({{0, 0}});
    std::vector<gui::EditBox*> fields;
    std::function<void(gui::Widget&)> collect = [&](gui::Widget& widget) {
        if (auto* box = dynamic_cast<gui::EditBox*>(&widget)) fields.push_back(box);
        for (const Shared<gui::Widget>& child : widget.children) collect(*child);
    };
    collect(*program->settingsFlow());
    ASSERT_EQ(fields.size(), 2u) << "the name, then the picture's path";
    EXPECT_EQ(fields[0]->getText(), "Attack");
    const Vec3f colour = editor.board()->backgroundColor;

    const std::string picture = ws().path() + std::string("/pitch.png");
    fields[1]->setText(picture);
    program->guiRoot()->setFocused(fields[1]);
    gui::Event enter = gui::Event::keyPress(58);
    program->guiRoot()->onEvent(enter);
    gui::runQueue(*program->guiRoot()->getPhysicalWindow()->eventQueue());
    settle();
    EXPECT_EQ(editor.board()->backgroundImagePath, picture);
    EXPECT_EQ(editor.board()->backgroundColor, colour) << "a missing picture leaves the colour alone";

    const std::size_t windows = program->guiRoot()->children.size();
    const std::size_t panelChildren = program->categoryPanel()->children.size();
    // The export button is the panel's last button.
    gui::Button* exporting = nullptr;
    std::function<void(gui::Widget&)> lastButton = [&](gui::Widget& widget) {
        if (auto* button = dynamic_cast<gui::Button*>(&widget)) exporting = button;
        for (const Shared<gui::Widget>& child : widget.children) lastButton(*child);
    };
    lastButton(*program->settingsFlow());
    ASSERT_NE(exporting, nullptr);
    exporting->click();
    gui::runQueue(*program->guiRoot()->getPhysicalWindow()->eventQueue());
    settle();
    EXPECT_GT(program->guiRoot()->children.size() + program->categoryPanel()->children.size(), windows + panelChildren)
        << "the export card opened";

    program->openWelcome();
    db::CodingBoardData reread;
    ASSERT_TRUE(workspace::codingBoardGet(ws(), boardId, reread));
    EXPECT_EQ(reread.backgroundImagePath, picture);
}

}  // namespace
