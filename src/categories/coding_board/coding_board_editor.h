#pragma once
// The coding board editor category: the board of the switch's CodingBoardEditorArgs in a board
// view in editor mode filling the category panel, and the board's own settings (name, background
// colour and image scale, a new button) in the settings side panel. The board is written back to
// the workspace when the category is left.

#include "app/categories/category.h"
#include "util/types.h"

class CodingBoardView;

namespace app {
class Program;
struct CodingBoardEditorArgs;
}  // namespace app
namespace db {
struct CodingBoardData;
}
namespace gui {
class ContextMenu;
}

namespace categories::coding_board {

class CodingBoardButtonBuilder;

class CodingBoardEditor final : public app::Category {
public:
    // Without arguments, with board id 0 or with a board id that names no row the category stays
    // empty (the last with the error "FILE_NOT_FOUND").
    CodingBoardEditor(app::Program& program, const app::CodingBoardEditorArgs* args);
    ~CodingBoardEditor() override;

    // What the editor shows, for tests; null while the category is empty or nothing is open.
    CodingBoardView* view() const;
    db::CodingBoardData* board() const;
    CodingBoardButtonBuilder* builder() const;
    gui::ContextMenu* contextMenu() const;

    struct P;

private:
    uniqptr<P> p_;
};

}  // namespace categories::coding_board
