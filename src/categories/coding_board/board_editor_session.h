#pragma once
// The board editor's hold on one coding board while the category is open: the board record loaded
// from the workspace when the editor opens and written back when it closes, the key strokes
// captured in this session, and the edits the builder's requests make. Requests that close the
// builder never close it from inside its own notification: the close runs as a job at the
// workspace runner's next poll, and not at all once the session is gone.

#include <optional>

#include "app/categories/category_args.h"
#include "categories/coding_board/used_strokes.h"
#include "util/co/watcher.h"
#include "util/types.h"
#include "workspace/coding_boards.h"

class Workspace;

namespace categories::coding_board {

using app::CodingBoardEditorArgs;

class BoardEditorSession {
public:
    enum class State { noBoard, loaded, notFound };

    // Loads the board the arguments name. A board id without a readable row notifies the error
    // "FILE_NOT_FOUND" through the workspace's host and leaves the session without a board.
    BoardEditorSession(Workspace& workspace, const CodingBoardEditorArgs* args);
    // Writes the board back when one was loaded.
    ~BoardEditorSession();
    BoardEditorSession(const BoardEditorSession&) = delete;
    BoardEditorSession& operator=(const BoardEditorSession&) = delete;

    State state() const { return state_; }
    db::CodingBoardData& board() { return board_; }
    UsedStrokes& usedStrokes() { return usedStrokes_; }
    WatcherMaster& watchers() { return watchers_; }

    // Runs `closeBuilder` at the workspace runner's next poll while the session lives.
    void postBuilderClose(Func<void()> closeBuilder);

    // The builder's answers; each edits the board, then posts the builder's close.
    // A new button: placed below `position`; nothing when the builder returned no record.
    std::optional<u32> finishNewButton(Vec2f position, std::optional<db::CodingBoardObject> result,
                                       Func<void()> closeBuilder);
    std::optional<u32> duplicateRequested(u32 key, Func<void()> closeBuilder);
    void removeRequested(u32 key, Func<void()> closeBuilder);
    void orderRequested(u32 key, bool toBottom, Func<void()> closeBuilder);

private:
    Workspace& workspace_;
    WatcherMaster watchers_;
    db::CodingBoardData board_;
    UsedStrokes usedStrokes_;
    State state_ = State::noBoard;
};

}  // namespace categories::coding_board
