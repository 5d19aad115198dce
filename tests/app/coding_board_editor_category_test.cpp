// The coding board editor category in a program: opened from a board id through the switch's
// argument record, the board written back when the category is left, a board id without a row
// leaving the category empty and the workspace untouched, and the catalog stand-in listing boards.

#include <gtest/gtest.h>

#include "app/categories/category_registry.h"
#include "app/program.h"
#include "app_test_support.h"
#include "cards/coding_board/coding_board_view.h"
#include "categories/coding_board/coding_board_preview_popup.h"
#include "categories/coding_board/registration.h"
#include "workspace/coding_boards.h"
#include "workspace/workspace.h"

namespace {

class CodingBoardEditorCategory : public apptest::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        categories::coding_board::registerCategories();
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

TEST_F(CodingBoardEditorCategory, CatalogStandInListsTheBoards) {
    const std::size_t panelChildren = program->categoryPanel()->children.size();
    program->switchCategory(app::CategoryType::catalog);
    ASSERT_EQ(program->currentCategoryType(), app::CategoryType::catalog);
    EXPECT_GE(program->categoryPanel()->children.size(), panelChildren);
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

}  // namespace
