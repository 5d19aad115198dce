// The board editor's session on a real workspace: loading and saving the board, a board id without
// a row, and closes of the builder that run only at the runner's next poll while the editor lives.

#include <gtest/gtest.h>

#include <limits>

#include "categories/coding_board/board_editor_session.h"
#include "util/co/task_runner.h"
#include "workspace/entity_test_support.h"

namespace {

using namespace categories::coding_board;

class BoardEditorSessionTest : public ws_test::EntityFixture {
protected:
    CodingBoardEditorArgs savedBoard(const std::string& name) {
        db::CodingBoardData board;
        board.name = name;
        workspace::codingBoardSave(*ws, board);
        return {board.id->value};
    }
    void poll() { ws->taskRunner()->poll(); }
};

TEST_F(BoardEditorSessionTest, BoardWithoutRowShowsFileNotFoundAndSavesNothing) {
    const std::string before = value("SELECT COUNT(*) FROM coding_boards");
    const CodingBoardEditorArgs missing{4711};
    {
        BoardEditorSession session(*ws, &missing);
        EXPECT_EQ(session.state(), BoardEditorSession::State::notFound);
        ASSERT_EQ(host.notifications.size(), 1u);
        EXPECT_EQ(host.notifications[0].first, NotificationTitle::error);
        EXPECT_EQ(host.notifications[0].second, host.translate("FILE_NOT_FOUND"));
        session.board().addObject({});
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM coding_boards"), before);

    const CodingBoardEditorArgs none{0};
    BoardEditorSession empty(*ws, &none);
    EXPECT_EQ(empty.state(), BoardEditorSession::State::noBoard);
    EXPECT_EQ(host.notifications.size(), 1u) << "no board is no error";
}

TEST_F(BoardEditorSessionTest, ButtonsAreWhereTheyWereLeftWhenReopened) {
    const CodingBoardEditorArgs args = savedBoard("Attack");
    Uuid tag = Uuid::random();
    {
        BoardEditorSession session(*ws, &args);
        ASSERT_EQ(session.state(), BoardEditorSession::State::loaded);
        db::CodingBoardObject shot;
        shot.name = "Shot";
        shot.tagUuid = tag;
        session.finishNewButton({0, 0}, shot, [] {});
        db::CodingBoardObject pass;
        pass.name = "Pass";
        const std::optional<u32> key = session.finishNewButton({0, 0}, pass, [] {});
        ASSERT_TRUE(key);
        session.board().findObject(*key)->position = {160, 32};  // a drag, released on the grid
    }
    BoardEditorSession reopened(*ws, &args);
    ASSERT_EQ(reopened.state(), BoardEditorSession::State::loaded);
    ASSERT_EQ(reopened.board().objects.size(), 2u);
    for (const auto& [key, button] : reopened.board().objects) {
        if (button.name == "Shot") {
            EXPECT_EQ(button.position, (Vec2f{0, 0}));
            EXPECT_EQ(button.tagUuid, tag);
        } else {
            EXPECT_EQ(button.name, "Pass");
            EXPECT_EQ(button.position, (Vec2f{160, 32}));
        }
    }
}

TEST_F(BoardEditorSessionTest, BuilderClosesAfterTheHandlerAndNeverAfterTheEditor) {
    const CodingBoardEditorArgs args = savedBoard("Defence");
    int closes = 0;
    {
        BoardEditorSession session(*ws, &args);
        const std::optional<u32> key = session.finishNewButton({0, 0}, db::CodingBoardObject{}, [&] { ++closes; });
        ASSERT_TRUE(key);
        EXPECT_EQ(closes, 0) << "not from inside the builder's notification";
        EXPECT_FALSE(session.finishNewButton({0, 0}, std::nullopt, [&] { ++closes; })) << "cancel adds nothing";
        poll();
        EXPECT_EQ(closes, 2);

        session.orderRequested(*key, true, [&] { ++closes; });
        session.orderRequested(999, false, [&] { ++closes; });
        EXPECT_EQ(session.board().findObject(*key)->order, std::numeric_limits<i32>::min())
            << "the only button, placed at the smallest order + 1, goes one below";
        session.removeRequested(*key, [&] { ++closes; });
        EXPECT_TRUE(session.board().objects.empty());
    }
    poll();
    EXPECT_EQ(closes, 2) << "a closed editor runs no posted job";
}

}  // namespace
