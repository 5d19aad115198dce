#include "categories/coding_board/board_editor_session.h"

#include "cards/coding_board/coding_board_editing.h"
#include "workspace/host.h"
#include "util/co/task_runner.h"
#include "workspace/workspace.h"

namespace categories::coding_board {

BoardEditorSession::BoardEditorSession(Workspace& workspace, const CodingBoardEditorArgs* args)
    : workspace_(workspace) {
    if (!args || args->boardId == 0) return;
    if (!workspace::codingBoardGet(workspace_, CodingBoardID(args->boardId), board_)) {
        state_ = State::notFound;
        workspace_.host().notify(NotificationTitle::error, workspace_.host().translate("FILE_NOT_FOUND"));
        return;
    }
    state_ = State::loaded;
}

BoardEditorSession::~BoardEditorSession() {
    // Jobs still queued must not reach a session that is gone.
    watchers_.cancelAll();
    if (state_ == State::loaded) workspace::codingBoardSave(workspace_, board_);
}

void BoardEditorSession::postBuilderClose(Func<void()> closeBuilder) {
    workspace_.taskRunner()->impl().eventQueue.post(watchers_, std::move(closeBuilder));
}

std::optional<u32> BoardEditorSession::finishNewButton(Vec2f position, std::optional<db::CodingBoardObject> result,
                                                       Func<void()> closeBuilder) {
    std::optional<u32> key;
    if (result) key = coding_board_edit::placeNewButton(board_, position, std::move(*result));
    postBuilderClose(std::move(closeBuilder));
    return key;
}

std::optional<u32> BoardEditorSession::duplicateRequested(u32 key, Func<void()> closeBuilder) {
    std::optional<u32> copy = coding_board_edit::duplicateButton(board_, key);
    postBuilderClose(std::move(closeBuilder));
    return copy;
}

void BoardEditorSession::removeRequested(u32 key, Func<void()> closeBuilder) {
    board_.removeObject(key);
    postBuilderClose(std::move(closeBuilder));
}

void BoardEditorSession::orderRequested(u32 key, bool toBottom, Func<void()> closeBuilder) {
    coding_board_edit::moveToLayerEnd(board_, key, toBottom);
    postBuilderClose(std::move(closeBuilder));
}

}  // namespace categories::coding_board
