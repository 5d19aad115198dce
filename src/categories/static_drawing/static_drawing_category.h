#pragma once
// The static drawing category: the user picks a media and a moment in the frame selector; the
// frame becomes the picture the static drawing card draws on. Until that card exists a chosen
// frame is handed to `onFrameReady` (tests and the card's future owner) and the category returns
// to the selector at the media and moment picked, as when the card closes without a drawing.

#include "app/categories/category.h"
#include "util/co/watcher.h"
#include "util/optional.h"
#include "util/types.h"
#include "workspace/entity_ids.h"

class FrameSelector;
class Workspace;
namespace app {
class Program;
}
namespace clip {
class Clip;
}
namespace media {
class Media;
}

namespace category {

class ProgramFrameSelectorShell;

class StaticDrawing final : public app::Category {
public:
    // Opens the frame selector, on `media` at once when given. Raises "Video player is not
    // initialized" without the program's player.
    StaticDrawing(app::Program& program, Workspace& workspace, Optional<MediaID> media);
    ~StaticDrawing() override;

    struct P;
    P& p() { return *p_; }

private:
    uniqptr<P> p_;
};

struct StaticDrawing::P {
    P(app::Program& program, Workspace& workspace);
    ~P();

    void openFrameSelector(Optional<MediaID> media, Optional<float> time);
    void onFrameChosen(const Shared<clip::Clip>& clip);
    // What closing the drawing card does, on a later pass of the workspace's queue: to the media
    // list with the saved drawing revealed when asked, else back to the selector.
    void onClose(Shared<media::Media> saved, bool showInMediaList);

    Workspace& workspace;
    app::Program& program;
    uniqptr<ProgramFrameSelectorShell> shell;
    Optional<MediaID> originMedia;
    Optional<float> originTime;
    // The frame the card would open on; the drawing card's place until it is built.
    Func<void(const Shared<clip::Clip>&)> onFrameReady;
    WatcherMaster watcherMaster;
    uniqptr<FrameSelector> frameSelector;
};

// Media type numbers the selector offers, in its order: montages, cuts, drawings, files, player
// layouts, tactical boards, static drawings.
const std::vector<int>& staticDrawingSourceTypes();

}  // namespace category
