#pragma once
// A request to switch the program to another category for a media, made by workspace screens
// (the media list's menu) that do not know the program; the program window turns it into its
// category switch with the category's argument record.

#include <string>
#include <vector>

#include "util/optional.h"
#include "util/types.h"
#include "workspace/entity_ids.h"

namespace workspace {

enum class CategoryKind : u32 {
    clipCutting = 0,
    tagging = 1,
    staticDrawing = 2,
    dynamicDrawing = 3,
    assembling = 4,
    playerLayout = 5,
    tacticalBoard = 6,
    mediaList = 7,
    statistics = 8,
};

struct CategoryRequest {
    CategoryKind kind = CategoryKind::mediaList;
    Optional<MediaID> media;
    // Video editor: the media of a new montage and its name; media list: the media to select.
    std::vector<MediaID> medias;
    std::string montageName;
    // Video editor tips to show on entry.
    bool tipMultiFrameDrawing = false;
    bool tipSingleFrameDrawing = false;
    bool tipEditor = false;
    // Dynamic drawing: 0 the multi-frame category, 1 the single-frame one; a new single-frame
    // drawing is asked for.
    i32 drawingMode = 0;
    bool newSingleFrame = false;
    // Statistics: the report to show.
    Optional<i64> reportId;
};

}  // namespace workspace
