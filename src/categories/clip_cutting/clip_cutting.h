#pragma once
// The clip cutting category: the user picks a video or a cut of one (or is given one), marks time
// ranges on a timeline under the program's player and turns them into new cut media in a chosen
// directory, optionally with the tagging reduced to each range, or hands them to the render
// window. Its screens and operations are ClipCutting::P (clip_cutting_private.h).

#include "app/categories/category.h"
#include "util/types.h"

class Workspace;
namespace app {
class Program;
}

namespace category {

struct ClipCuttingArgs;

class ClipCutting final : public app::Category {
public:
    // `args` may be null (every default). Raises "Cannot fetch element {}" for a layout that lacks
    // an element and "Video player is not initialized" without the program's player.
    ClipCutting(app::Program& program, Workspace& workspace, const ClipCuttingArgs* args);
    ~ClipCutting() override;

    struct P;
    P& p() { return *p_; }

private:
    uniqptr<P> p_;
};

}  // namespace category
