// The tagging editor's share of the camera angles: opening and closing the streams view in its
// three modes, the active player that drives the editor's time, clips made for the angles, the
// main clip with its time shift, and the seek of everything that follows the editor's time.

#include "app/program.h"
#include "cards/video_player/video_player.h"
#include "categories/tagging/streams/streams_view.h"
#include "categories/tagging/tagging_editor.h"
#include "categories/tagging/tagging_editor_bottom.h"
#include "clip/clip.h"
#include "clip/workspace_clip.h"
#include "gui/widgets/buffered.h"
#include "gui/widgets/split.h"
#include "gui/widgets/window.h"
#include "gui/widgets/window_params.h"
#include "util/log.h"
#include "workspace/media_rows.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/workspace.h"

namespace categories::tagging {

namespace {

constexpr Vec2f StreamsWindowSize{1000.0f, 700.0f};
// The share of the editor's left column that the panels keep above the grid of angles.
constexpr float GridPanelsShare = 0.3f;

}  // namespace

// Builds the separate window of the streams view with its view in it; `onClose` runs whatever
// way the user closes it.
void createStreamsWindow(gui::WidgetHandle& windowSlot, gui::Widget& top, TaggingEditorPimpl& editor,
                         uniqptr<StreamsView>& viewSlot, Func<void()> onClose) {
    viewSlot.reset();
    gui::WindowParams params;
    params.size = StreamsWindowSize;
    params.native = true;
    Shared<gui::Window> window = gui::makeChild<gui::Window>(*top.shared_from_this(), std::move(params));
    window->setTitle("TAGGING.ANGLES_VIEW", true);
    windowSlot = gui::WidgetHandle(window);
    window->setOnClose([onClose = std::move(onClose)](bool) mutable {
        if (onClose) onClose();
    });
    if (gui::Widget* content = window->getContent())
        viewSlot = std::make_unique<StreamsView>(*content, tagging_data::StreamViewMode::separate_window, editor);
}

void TaggingEditorPimpl::closeStreamsView() {
    streamsView_.reset();
    if (Shared<gui::Widget> window = streamsWindow_.lock()) {
        streamsWindow_ = gui::WidgetHandle();
        window->removeFromParent();
    }
}

void TaggingEditorPimpl::showStreamsView(bool reopen) {
    if (!reopen) {
        if (streamsView_ && streamsView_->isSidebar()) {
            closeStreamsView();
            tagListPanel_->restoreSidePanel();
            return;
        }
        if (streamsView_) {
            tagging_->viewMode = tagging_data::StreamViewMode::sidebar;
            tagging_->markChanged();
            closeStreamsView();
        } else if (streamsWindow_.lock()) {
            closeStreamsView();
            tagListPanel_->restoreSidePanel();
            return;
        }
    }
    if (manualMode()) tagging_->viewMode = tagging_data::StreamViewMode::sidebar;
    switch (tagging_->viewMode) {
    case tagging_data::StreamViewMode::sidebar:
        tagListPanel_->vacateSidePanel();
        openStreamsViewSidebar();
        break;
    case tagging_data::StreamViewMode::grid:
        tagListPanel_->restoreSidePanel();
        openStreamsViewGrid();
        break;
    case tagging_data::StreamViewMode::separate_window:
        tagListPanel_->restoreSidePanel();
        openStreamsViewWindow();
        break;
    }
}

void TaggingEditorPimpl::prepareStreamsView(tagging_data::StreamViewMode mode) {
    closeStreamsView();
    Shared<gui::Split> split = splitVideoGrid_.lock();
    if (!split) return;
    Shared<VideoPlayer> main = mainPlayer();
    if (mode == tagging_data::StreamViewMode::sidebar) {
        program_.setSidePanelVisible(true);
        if (main && !main->clip() && clip_) {
            main->setClip(clip_, false, true);
            setActivePlayer(main);
        }
        split->setSecondVisible(false);
    } else {
        program_.setSidePanelVisible(false);
        if (main) main->setClip(nullptr, false, false);
        split->setSecondVisible(true);
        // The angles take the place of the hidden main player: most of the column is theirs.
        split->setSplitPosPercent(GridPanelsShare);
    }
}

void TaggingEditorPimpl::openStreamsViewSidebar() {
    prepareStreamsView(tagging_data::StreamViewMode::sidebar);
    gui::Widget* side = tagListParent();
    if (!side) return;
    streamsView_ = std::make_unique<StreamsView>(*side, tagging_data::StreamViewMode::sidebar, *this);
}

void TaggingEditorPimpl::openStreamsViewGrid() {
    prepareStreamsView(tagging_data::StreamViewMode::grid);
    Shared<gui::Split> split = splitVideoGrid_.lock();
    if (!split) return;
    streamsView_.reset();
    Shared<gui::Widget> pane = videoGridParent_.lock();
    if (!pane) pane = std::static_pointer_cast<gui::Widget>(split->getSecond());
    if (!pane) return;
    streamsView_ = std::make_unique<StreamsView>(*pane, tagging_data::StreamViewMode::grid, *this);
}

void TaggingEditorPimpl::openStreamsViewWindow() {
    prepareStreamsView(tagging_data::StreamViewMode::separate_window);
    if (Shared<gui::Split> split = splitVideoGrid_.lock()) {
        split->setSecondVisible(false);
        if (Shared<gui::Widget> pane = videoGridParent_.lock()) pane->clearChildren();
    }
    gui::Widget* top = root_ ? root_->getTopWidget() : nullptr;
    if (!top) return;
    closeStreamsView();
    // Closing the window only takes the view and the window away: the side panel stays hidden.
    createStreamsWindow(streamsWindow_, *top, *this, streamsView_, [this] {
        streamsView_.reset();
        if (Shared<gui::Widget> window = streamsWindow_.lock()) {
            streamsWindow_ = gui::WidgetHandle();
            window->removeFromParent();
        }
    });
}

Shared<VideoPlayer> TaggingEditorPimpl::mainPlayer() const {
    auto* player = dynamic_cast<VideoPlayer*>(program_.videoPlayerOrNull());
    return player ? player->shared_from_this() : nullptr;
}

void TaggingEditorPimpl::setActivePlayer(const Shared<VideoPlayer>& player) {
    if (!player) return;
    activePlayerWatchers_.cancelAll();
    attachVideoPlayer(player);
}

void TaggingEditorPimpl::requestClip(const Uuid& media, WatcherMaster& scope, Func<void(Shared<clip::Clip>)> done) {
    const auto id = workspace::mediaIdFromUuid(workspace_, MediaUuid(media));
    if (!id.has_value()) {
        // Answered later like a made clip, so that callers see one order of events.
        Shared<Watcher> watcher = scope.makeWatcher();
        post([done = std::move(done)]() mutable { done(nullptr); }, watcher);
        return;
    }
    workspace::mediaLoadThen(workspace_, scope, *id,
                             [done = std::move(done)](AsyncResult<workspace::MediaAndClip>&& made) mutable {
                                 if (!made) {
                                     log::write(log::Warn, "A camera angle has no clip: {}", made.errorText());
                                     done(nullptr);
                                     return;
                                 }
                                 done(made.get().clip);
                             });
}

void TaggingEditorPimpl::setMainClip(const Shared<clip::Clip>& clip, bool playing, float timeShift) {
    if (!clip) return;
    const float now = currentTime();
    const bool otherClip = clip != clip_;
    setClip(clip, playing, -timeShift);
    // The timeline reads its frames from the clip it was built with: it follows the new one.
    if (otherClip && bottomBar_) placeBottomBar(bottomBar_->isDetached());
    seekTo(now);
}

void TaggingEditorPimpl::seekAll(float seconds) {
    if (streamsView_) streamsView_->seek(seconds);
    if (bottomBar_) bottomBar_->seek(1, seconds);
    else seekTo(seconds);
}

}  // namespace categories::tagging
