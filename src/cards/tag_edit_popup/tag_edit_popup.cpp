#include "cards/tag_edit_popup/tag_edit_popup.h"

#include "cards/entity_ref_list/entity_ref_list.h"
#include "cards/video_player/video_player.h"
#include "clip/clip.h"
#include "gui/root.h"
#include "gui/widgets/buffered.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/image.h"
#include "gui/widgets/range_slider.h"
#include "gui/widgets/split.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "util/co/task_runner.h"
#include "util/error.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/workspace.h"

namespace {

// The editing panel under the player in tag mode.
constexpr float EditingPanelHeight = 160.0f;
constexpr Vec2f PopupSize{960.0f, 640.0f};

}  // namespace

TagEditState::TagEditState() = default;
TagEditState::~TagEditState() {
    // The bars before the tagging they describe.
    labelsBar.reset();
    playersBar.reset();
    teamsBar.reset();
}

void TagEditPopup::open(WatcherMaster& owner, Slot& slot, PlayerHost& host, Workspace& workspace,
                        const Shared<clip::Clip>& clip, TagEditPopupOptions& options, bool reuse) {
    // The close job destroys the popup through the caller's slot, then tells the caller; both
    // only while the caller lives.
    options.onClose = [slotAddress = &slot, watcher = owner.makeWatcher(),
                       callerClose = std::move(options.onClose)]() mutable {
        if (!watcher->isValid()) return;
        slotAddress->reset();
        if (callerClose) callerClose();
    };
    if (slot && reuse) {
        slot->build(clip, options);
        return;
    }
    slot.reset();
    slot = std::make_unique<TagEditPopup>(host, workspace, clip, options);
}

TagEditPopup::TagEditPopup(PlayerHost& host, Workspace& workspace, const Shared<clip::Clip>& clip,
                           TagEditPopupOptions& options)
    : host_(host),
      workspace_(workspace),
      entityCache_(EntityCache::create(workspace)),
      watcher_(std::make_unique<WatcherMaster>()) {
    try {
        build(clip, options);
    } catch (...) {
        // Nothing half-built stays on screen.
        player_.reset();
        window_.close();
        throw;
    }
}

TagEditPopup::~TagEditPopup() {
    player_.reset();
    window_.close();
    tagging_.reset();
    watcher_.reset();
    stepHandler_ = {};
    onClose_ = nullptr;
    editState_.reset();
}

Shared<gui::Window> TagEditPopup::window() const { return std::dynamic_pointer_cast<gui::Window>(window_.lock()); }

void TagEditPopup::build(const Shared<clip::Clip>& clip, TagEditPopupOptions& options) {
    // The widgets of an earlier build no longer call in.
    watcher_ = std::make_unique<WatcherMaster>();
    player_.reset();
    onClose_ = std::move(options.onClose);
    stepHandler_ = std::move(options.stepHandler);
    tagging_ = options.tagging;
    editor_ = options.editor;

    Shared<db::TaggingData> tagging;
    if (options.tagMode) {
        tagging = options.tagging.lock();
        if (!tagging) unreachable();
        const tagging_data::TagEntity* instance = tagging->entities.find(options.instance);
        if (!instance) unreachable();
        auto state = std::make_unique<TagEditState>();
        state->instance = options.instance;
        state->tagging = tagging;
        state->tagStart = instance->timeStart;
        state->tagEnd = instance->timeEnd;
        state->span = tag_edit::spanAround(instance->timeStart, instance->timeEnd, clip ? clip->duration() : 0.0f);
        state->start = state->tagStart;
        state->end = state->tagEnd;
        editState_ = std::move(state);
    } else {
        editState_.reset();
    }

    Shared<gui::Window> window = this->window();
    if (window) {
        // Deferred: a step button of the old panel may be what asked for this build.
        window->getContent()->clearChildrenDeferred();
    } else {
        gui::WindowParams params;
        params.title = options.tagging.lock() ? "EDIT_TAG" : "PREFERENCES.VIDEO_PLAYER.TITLE";
        params.size = PopupSize;
        // A press on the editor behind (the list, the timeline) leaves the popup open.
        params.closeOnEscape = true;
        window = gui::makeChild<gui::Window>(host_.guiRoot(), std::move(params));
        window_ = gui::WidgetHandle(window);
        window->setOnClose([this](bool) { onWindowClosed(); });
    }

    Shared<gui::Split> split = gui::makeChild<gui::Split>(*window->getContent(), gui::SplitMode::Stretch);
    split->setVertical();
    split->setFromEnd(true);
    split->setResizable(false);
    split->setSplitPos(editState_ ? -EditingPanelHeight : 0.0f);
    if (!editState_) split->setSecondVisible(false);

    VideoPlayerOptions playerOptions;
    playerOptions.controlsStayHidden = false;
    player_ = std::make_shared<VideoPlayer>(static_cast<gui::Widget&>(*split->getFirst()), host_, &workspace_,
                                            playerOptions);
    // The popup does not seek: the caller placed the clip where it should start.
    player_->setClip(clip, true, false);
    player_->focusViewport();
    player_->setPaused(!options.autoplay);

    if (editState_) buildPanel(static_cast<gui::Widget&>(*split->getSecond()), options);
}

void TagEditPopup::onWindowClosed() { requestClose(); }

void TagEditPopup::requestClose() {
    // Moved out: a second request posts an empty job, so the caller hears of one close. A popup
    // replaced before the job runs is gone already: its job must not close the new one.
    workspace_.taskRunner()->impl().eventQueue.post([alive = Weak<int>(alive_), close = std::move(onClose_)]() mutable {
        if (!alive.expired() && close) close();
    });
    onClose_ = nullptr;
}

tagging_data::TagEntity* TagEditPopup::liveInstance() const {
    if (!editState_ || !editState_->tagging) return nullptr;
    return editState_->tagging->entities.find(editState_->instance);
}

gui::RangeSlider* TagEditPopup::rangeSlider() const { return rangeSlider_.lock().get(); }
gui::EditBox* TagEditPopup::commentBox() const { return commentBox_.lock().get(); }
gui::Text* TagEditPopup::headerText() const { return headerText_.lock().get(); }
gui::Button* TagEditPopup::removeButton() const { return removeButton_.lock().get(); }
gui::Button* TagEditPopup::previousButton() const { return previousButton_.lock().get(); }
gui::Button* TagEditPopup::nextButton() const { return nextButton_.lock().get(); }
bool TagEditPopup::hasEditingPanel() const { return panel_.lock() != nullptr; }
