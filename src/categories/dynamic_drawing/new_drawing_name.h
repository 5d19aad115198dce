#pragma once
// The name of a new dynamic drawing made of a video. Stand-in for the drawing category, which is
// still to come: only what the new-project wizard asks of it.

#include <string>

class Workspace;
namespace media {
class Media;
}

namespace category {

struct DynamicDrawing {
    // "{source} - {translated BOTTOM_BAR.CATEGORY_CELL.DYNAMIC_DRAWING}", made unique among the
    // workspace's media names.
    static std::string newDrawingName(Workspace& workspace, const media::Media& source, bool hybrid);
};

}  // namespace category
