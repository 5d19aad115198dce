#pragma once
// The argument records a category switch hands to the category it makes: the opener fills one,
// the category's factory reads it through Program::categoryArgs (std::any_cast), and the next
// switch replaces it. A category entered without arguments finds an empty std::any.

#include <functional>
#include <string>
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

// The tagging category: the media to open at once; empty to start from the category's own entry
// (mode, resume question, media list).
struct TaggingArgs {
    Optional<MediaID> media;
};

// The dynamic drawing categories: the media to draw on.
struct DynamicDrawingOpenArgs {
    Optional<MediaID> mediaId;
    // Opened from the media list (which always sets it).
    bool fromMediaList = false;
    // 0 the multi-frame category, 1 the single-frame one.
    i32 mode = 0;
    // A new single-frame drawing is asked for.
    bool newSingleFrame = false;
};

// The categories that open one media: drawings, tagging, player layout, tactical board.
struct MediaCategoryArgs {
    // Row id in media; 0 for none.
    i64 mediaId = 0;
};

// The video editor: the name of a montage it is to create, the montage to open or the media to
// start from, the media of a new montage, and the tips to show on entry.
struct AssemblingArgs {
    std::string newMontageName;
    Optional<MediaID> media;
    std::vector<MediaID> medias;
    bool tipMultiFrameDrawing = false;
    bool tipSingleFrameDrawing = false;
    bool tipEditor = false;
};

// The statistics category: the report to show.
struct StatisticsArgs {
    Optional<i64> reportId;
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

// The clip cutting category: the media to cut at once (absent: the user picks one), the first
// range's start and end in seconds of the media's own time (used only together), the name
// proposed for the new clips (empty: one is built), whether the media list shows while no media
// is given, and what runs once the cuts are saved (empty: the media list category).
struct ClipCuttingArgs {
    Optional<MediaID> media;
    Optional<float> start;
    Optional<float> end;
    std::string name;
    bool showMediaList = true;
    // Copyable, as the switch keeps the record in a std::any.
    std::function<void()> onDone;
};

// An editing category: the media it edits.
struct MediaEditorArgs {
    MediaID media;
};

}  // namespace category
