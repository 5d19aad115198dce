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
    Func<void(Shared<clip::Clip>)> onResult;
};

class FrameSelector {
public:
    using ClipResult = AsyncResult<Shared<clip::Clip>>;
    // Loads a media and makes its clip, reporting once under the scope; the workspace's own
    // media load and clip creation unless a test scripts it.
    using ClipLoader = Func<void(WatcherMaster&, MediaID, ResultFunction<ClipResult>)>;

    // Raises "Cannot fetch element {}" for a bottom bar layout without its button or text.
    FrameSelector(Workspace& workspace, FrameSelectorShell& shell, FrameSelectorParams params, ClipLoader loader = {});
    // Clears the panels; a load still running reports to nobody.
    ~FrameSelector();
    FrameSelector(const FrameSelector&) = delete;
    FrameSelector& operator=(const FrameSelector&) = delete;

    void selectMedia(MediaID id, float startTime);
    void loadClip(MediaID id, ResultFunction<ClipResult> callback);
    // Posts the current clip to the result callback, once.
    void submit();

    bool isLoading() const { return loading_ != nullptr; }
    bool hasListCard() const { return listCard_ != nullptr; }
    const Shared<clip::Clip>& clip() const { return clip_; }
    gui::Button& createButton() const { return *butCreateHere_; }
    gui::Text& selectMediaText() const { return *textSelectMedia_; }

private:
    void onLoaded(ClipResult result, float startTime);

    Workspace& workspace_;
    FrameSelectorShell& shell_;
    ClipLoader loader_;
    Shared<gui::Button> butCreateHere_;
    Shared<gui::Text> textSelectMedia_;
    uniqptr<CardMediaList> listCard_;
    Shared<clip::Clip> clip_;
    Func<void(Shared<clip::Clip>)> onResult_;
    Shared<void> loading_;
    // Declared last, destroyed first: loads, clicks and posted results stop here.
    WatcherMaster watcherMaster_;
};

gui::LayoutContract frameSelectorLayoutContract();
