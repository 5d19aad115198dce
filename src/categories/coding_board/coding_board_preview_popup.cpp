#include "categories/coding_board/coding_board_preview_popup.h"

#include "cards/coding_board/coding_board_view.h"
#include "gui/widgets/window_params.h"

namespace categories::coding_board {

namespace {

constexpr Vec2f kPreviewSize{800, 800};

}  // namespace

CodingBoardPreviewPopup::CodingBoardPreviewPopup(gui::Widget& parent, Workspace& workspace,
                                                 const db::CodingBoardData& board)
    : board_(board) {
    gui::WindowParams params;
    params.title = "PREVIEW";
    params.size = kPreviewSize;
    gui::Widget& content = open(parent, params, {});
    CodingBoardView::Params viewParams;
    viewParams.parent = &content;
    viewParams.workspace = &workspace;
    viewParams.board = &board_;
    // The view's close button lives inside this popup: close after its click has returned.
    viewParams.onClose = [this] { closeDeferred(); };
    viewParams.editor = false;
    view_ = CodingBoardView::create(std::move(viewParams));
}

CodingBoardPreviewPopup::~CodingBoardPreviewPopup() { view_.reset(); }

}  // namespace categories::coding_board
