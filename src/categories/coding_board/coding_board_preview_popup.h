#pragma once
// The board editor's preview: a window titled "PREVIEW" with a live board view (auto zoom, button
// presses, shortcuts, a close button) over a copy of the board taken when the preview opens.
// Later edits in the editor do not reach it; reopening the preview shows them.

#include "gui/popups/popup.h"
#include "workspace/coding_boards.h"

class CodingBoardView;
class Workspace;

namespace categories::coding_board {

class CodingBoardPreviewPopup final : public gui::Popup {
public:
    CodingBoardPreviewPopup(gui::Widget& parent, Workspace& workspace, const db::CodingBoardData& board);
    ~CodingBoardPreviewPopup() override;

    const db::CodingBoardData& board() const { return board_; }
    CodingBoardView* view() const { return view_.get(); }

private:
    // Declared before the view, destroyed after it: the view reads the copy in place.
    db::CodingBoardData board_;
    uniqptr<CodingBoardView> view_;
};

}  // namespace categories::coding_board
