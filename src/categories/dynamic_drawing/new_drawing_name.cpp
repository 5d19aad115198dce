#include "categories/dynamic_drawing/new_drawing_name.h"

#include <fmt/format.h>

#include "workspace/host.h"
#include "workspace/media/media.h"
#include "workspace/media_rows.h"
#include "workspace/workspace.h"

namespace category {

std::string DynamicDrawing::newDrawingName(Workspace& workspace, const media::Media& source, bool /*hybrid*/) {
    const std::string kind = workspace.host().translate("BOTTOM_BAR.CATEGORY_CELL.DYNAMIC_DRAWING");
    return workspace::mediaMakeUniqueName(workspace, fmt::format("{} - {}", source.name(), kind));
}

}  // namespace category
