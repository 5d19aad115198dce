#pragma once
// The argument records a category switch hands to the category it makes: the opener fills one,
// the category's factory reads it through Program::categoryArgs (std::any_cast), and the next
// switch replaces it. A category entered without arguments finds an empty std::any.

#include <vector>

#include "util/optional.h"
#include "util/types.h"
#include "workspace/entity_ids.h"

namespace app {

// The coding board editor: the board to edit.
struct CodingBoardEditorArgs {
    // Row id in coding_boards; 0 for none.
    i64 boardId = 0;
};

}  // namespace app

namespace category {

// The media list: media to select whenever the list has been filled, one to preview at once,
// one to select and scroll to half a second after the screen was built.
struct MediaListArgs {
    std::vector<MediaID> selectMedias;
    Optional<MediaID> previewMedia;
    Optional<MediaID> revealMedia;
};

// An editing category: the media it edits.
struct MediaEditorArgs {
    MediaID media;
};

}  // namespace category
