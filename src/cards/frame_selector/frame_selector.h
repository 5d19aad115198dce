#pragma once
// The frame selector: the user picks a media of the workspace in the list card, scrubs it in the
// program's video player and confirms the moment; the caller receives the clip positioned there.
// A static drawing needs no moment and is handed back as soon as it is loaded.
//
// The caller owns the selector and as a rule destroys it from the result callback, which is
// therefore never run inside the button's click but posted to the workspace's queue.

#include <vector>

#include "util/co/watcher.h"
#include "util/expected.h"
#include "util/types.h"
#include "workspace/entity_ids.h"

class CardMediaList;
struct CardMediaListParams;
class Workspace;
namespace clip {
class Clip;
}
namespace media {
class Media;
}
namespace gui {
class Button;
class Text;
class Widget;
struct LayoutContract;
}  // namespace gui

// What the selector needs of the program window: its panels and its video player.
class FrameSelectorShell {
public:
    virtual ~FrameSelectorShell() = default;
    // Side panel hidden, bottom panel shown 100 pixels high.
    virtual void arrangeForChoosing() = 0;
    // Side panel shown with the clip paused in the program's player.
    virtual void showClip(const Shared<clip::Clip>& clip) = 0;
    virtual gui::Widget& categoryPanel() = 0;
    virtual gui::Widget& bottomPanel() = 0;
    // Where the loading overlay and the error notifications go.
    virtual gui::Widget& topWidget() = 0;
    // Builds the list card into the category panel; null where no card can be shown.
    virtual uniqptr<CardMediaList> makeListCard(CardMediaListParams params) = 0;
};

struct FrameSelectorParams {
    // Media type numbers the list offers.
    std::vector<int> mediaTypes;
    Optional<MediaID> initialMedia;
    float startTime = 0.0f;
    Func<void(Shared<clip::Clip>)> onFrame;
};

class FrameSelector {
public:
    using ClipResult = AsyncResult<Shared<clip::Clip>>;
    using MediaResult = AsyncResult<Shared<media::Media>>;
    // The two steps of a load, the workspace's own unless a test scripts them: each reports once
    // under the scope.
    struct Loaders {
        Func<void(WatcherMaster&, MediaID, ResultFunction<MediaResult>)> loadMedia;
        Func<void(WatcherMaster&, Shared<media::Media>, ResultFunction<ClipResult>)> createClip;
    };

    // Raises "Cannot fetch element {}" for a bottom bar layout without its button or text.
    FrameSelector(Workspace& workspace, FrameSelectorShell& shell, FrameSelectorParams params, Loaders loaders = {});
    // Takes the list card and the panels down; a load still running reports to nobody, and its
    // overlay goes when the load lets its completion go.
    ~FrameSelector();
    FrameSelector(const FrameSelector&) = delete;
    FrameSelector& operator=(const FrameSelector&) = delete;

    // Not ready, and a load with an overlay of its own that lasts as long as its completion.
    void selectMedia(MediaID id, float startTime);
    // Loads the media, then makes its clip; the completion runs once with the clip or with the
    // error text of the step that failed (never after the selector is gone).
    void loadClipAsync(MediaID id, Func<void(ClipResult)> completion);
    // Posts the current clip to the frame callable, once.
    void submit();

    bool hasListCard() const { return mediaList_ != nullptr; }
    const Shared<clip::Clip>& clip() const { return clip_; }
    gui::Button& createButton() const { return *confirmButton_; }
    gui::Text& selectMediaText() const { return *selectMediaText_; }

private:
    void onClipReady(ClipResult result, float startTime);

    Workspace& workspace_;
    FrameSelectorShell& shell_;
    Loaders loaders_;
    Shared<gui::Button> confirmButton_;
    Shared<gui::Text> selectMediaText_;
    uniqptr<CardMediaList> mediaList_;
    Shared<clip::Clip> clip_;
    Func<void(Shared<clip::Clip>)> onFrame_;
    // Declared last, so destroyed right after the tear-down's own steps: loads, clicks and posted
    // results stop here.
    WatcherMaster watchers_;
};

gui::LayoutContract frameSelectorLayoutContract();
