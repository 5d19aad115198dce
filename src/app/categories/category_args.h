#pragma once
// The argument records a category switch hands to the category it makes: the opener fills one,
// the category's factory reads it through Program::categoryArgs (std::any_cast), and the next
// switch replaces it. A category entered without arguments finds an empty std::any.

#include <string>

#include "util/types.h"

namespace app {

// The coding board editor: the board to edit.
struct CodingBoardEditorArgs {
    // Row id in coding_boards; 0 for none.
    i64 boardId = 0;
};

// The categories that open one media: drawings, tagging, player layout, tactical board.
struct MediaCategoryArgs {
    // Row id in media; 0 for none.
    i64 mediaId = 0;
};

// The video editor: the name of a montage it is to create.
struct AssemblingArgs {
    std::string newMontageName;
};

}  // namespace app
