#pragma once
// TagEditPopup: a window with a video player of its own. In clip mode it plays a clip (the media
// list, the actions, the video editor); in tag mode it loops one tagged instance and shows the
// editing panel under the player, where the user moves the instance's start and end, edits its
// comment, labels, players and team, removes it or steps to the previous or next one. The popup
// edits the caller's in-memory tagging and never saves it.
//
// The caller owns the popup through a slot and opens it only with open(); closing posts a job to
// the workspace's task runner that destroys the popup through the slot and then calls the
// caller's onClose, so the popup is never destroyed inside one of its own callbacks.
//
//   TagEditPopupOptions options;
//   options.autoplay = true;
//   TagEditPopup::open(watchers_, popup_, host, workspace, clip, options, false);

#include <vector>

#include "cards/entity_list/entity_cache.h"
#include "cards/tag_edit_popup/tag_edit_popup_options.h"
#include "cards/tag_edit_popup/tag_edit_range.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/types.h"

class PlayerHost;
class VideoPlayer;
class Workspace;

namespace clip {
class Clip;
}
namespace gui {
class Button;
class EditBox;
class EntityRefList;
struct EntityRefEntry;
class Image;
class RangeSlider;
class Text;
class Widget;
class Window;
class XmlLayout;
}  // namespace gui

// What the editing panel works on; built anew for each instance.
struct TagEditState {
    tagging_data::EntityHandle instance;
    Shared<db::TaggingData> tagging;
    // The instance's range when the popup was built, and the slider's span around it.
    float tagStart = 0.0f;
    float tagEnd = 0.0f;
    tag_edit::RangeSpan span;
    // The slider's current choice.
    float start = 0.0f;
    float end = 0.0f;
    uniqptr<gui::EntityRefList> labelsBar;
    uniqptr<gui::EntityRefList> playersBar;
    uniqptr<gui::EntityRefList> teamsBar;

    TagEditState();
    ~TagEditState();
};

class TagEditPopup {
public:
    using Slot = uniqptr<TagEditPopup>;

    // Opens the popup into `slot`, or with `reuse` rebuilds the one there in place (same window
    // and title; the earlier close callback is dropped uncalled). `options` is consumed. Tag
    // mode with an expired tagging or a stale instance raises "Reached unreachable function";
    // a new popup is then not stored and its window is gone.
    static void open(WatcherMaster& owner, Slot& slot, PlayerHost& host, Workspace& workspace,
                     const Shared<clip::Clip>& clip, TagEditPopupOptions& options, bool reuse);

    TagEditPopup(PlayerHost& host, Workspace& workspace, const Shared<clip::Clip>& clip, TagEditPopupOptions& options);
    ~TagEditPopup();
    TagEditPopup(const TagEditPopup&) = delete;
    TagEditPopup& operator=(const TagEditPopup&) = delete;

    // Posts the close job (the window's close button, Escape, the remove button).
    void requestClose();
    // Writes the slider's start and end to the instance, its bar and the player's play range.
    void applyRange();

    // ---- the editing panel's handlers (tag_edit_popup_panel.cpp) ----
    void onFirstValueChanged(float value);
    void onSecondValueChanged(float value);
    void onCommentChanged();
    void onLabelsChanged(const std::vector<gui::EntityRefEntry>& entries);
    void onPlayersChanged(const std::vector<gui::EntityRefEntry>& entries);
    void onTeamsChanged(const std::vector<gui::EntityRefEntry>& entries);
    void onRemoveClicked();
    // prev_tag / next_tag of the "tagging" key bindings, unless an edit box has the focus.
    bool onKey(const gui::Event& event);

    // ---- what it shows ----
    TagEditState* editState() const { return editState_.get(); }
    VideoPlayer* player() const { return player_.get(); }
    Shared<gui::Window> window() const;
    gui::RangeSlider* rangeSlider() const;
    gui::EditBox* commentBox() const;
    gui::Text* headerText() const;
    gui::Button* removeButton() const;
    gui::Button* previousButton() const;
    gui::Button* nextButton() const;
    bool hasEditingPanel() const;

private:
    void build(const Shared<clip::Clip>& clip, TagEditPopupOptions& options);
    void buildPanel(gui::Widget& pane, TagEditPopupOptions& options);
    void buildEntityBars(gui::XmlLayout& layout);
    void buildHeader();
    void onWindowClosed();
    tagging_data::TagEntity* liveInstance() const;
    // The instance and its bar follow the slider; `seekEnd` shows the end's picture.
    void writeRange(bool seek, bool seekEnd);
    void edited();

    PlayerHost& host_;
    Workspace& workspace_;
    uniqptr<TagEditState> editState_;
    gui::WidgetHandle window_;
    Func<void()> onClose_;
    TagStepHandler stepHandler_;
    TagEditHost* editor_ = nullptr;
    Weak<db::TaggingData> tagging_;
    Shared<VideoPlayer> player_;
    EntityCache entityCache_;
    Weak<gui::RangeSlider> rangeSlider_;
    Weak<gui::EditBox> commentBox_;
    Weak<gui::Text> headerText_;
    Weak<gui::Image> headerImage_;
    Weak<gui::Button> removeButton_;
    Weak<gui::Button> previousButton_;
    Weak<gui::Button> nextButton_;
    Weak<gui::Widget> panel_;
    // Expires with the popup; its close job checks it.
    Shared<int> alive_ = std::make_shared<int>(0);
    // Declared last, destroyed first: the widgets' callbacks and the player's key listener.
    uniqptr<WatcherMaster> watcher_;
};
