#pragma once
// The tag-and-describe window: describes one tagged event (or a tag still being created) over the
// paused video — which tag or tags it is, its players, labels, team, comment and location — with
// four full entity lists, five recently used lists and kit and player filters. Confirming replaces
// the described event by one event per selected tag, each with the whole description; cancelling
// leaves the tagging as it was. The tagging editor owns at most one and destroys it through the
// close callable the window calls last; the destructor stores the workspace's window parameters.
//
// Members are implemented by role in tag_and_describe_{window,picks,header,filters}.cpp.

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cards/entity_list/entity_list.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"
#include "workspace/tag_and_describe_params.h"
#include "workspace/tagging_document/entity_store.h"
#include "workspace/tagging_document/tagging_types.h"

class LocationEditor;
class SelectEntityPopup;

namespace gui {
class Button;
class CheckBox;
class DropdownList;
class Flow;
class Text;
class Widget;
struct Event;
struct LayoutContract;
class XmlLayout;
}  // namespace gui

namespace visual {
class Pitch;
}

namespace categories::tagging {

class TaggingEditorPimpl;

inline constexpr const char* DescribeWindowLayout = "layouts/category/tagging/describe_window.xml";

// The (id, kind) pairs the window fetches from its layout.
gui::LayoutContract describeWindowLayoutContract();

struct TagAndDescribeWindowArgs {
    TaggingEditorPimpl* editor = nullptr;
    // Nil when there is none (a tag still being created).
    Uuid tagUuid;
    std::pair<float, float> timeRange{0.0f, 0.0f};
    std::vector<Uuid> playerUuids;
    std::vector<tagging_data::LabelRef> labelEntries;
    Optional<Uuid> teamUuid;
    Optional<i32> eventCommentId;
    Optional<tagging_data::Location> location;
    Optional<tagging_data::EntityHandle> event;
    bool isNewTag = false;
    // The editor's close handler; it destroys the window, so callers call it last.
    Func<void()> onClose;
};

class TagAndDescribeWindow {
public:
    // Builds and shows the window. Raises "Cannot fetch element {}" for a broken layout and
    // std::bad_weak_ptr when the editor has no GUI root; nothing is left behind then.
    explicit TagAndDescribeWindow(TagAndDescribeWindowArgs args);
    // Stores the window parameters, then takes the window off the screen.
    ~TagAndDescribeWindow();
    TagAndDescribeWindow(const TagAndDescribeWindow&) = delete;
    TagAndDescribeWindow& operator=(const TagAndDescribeWindow&) = delete;

    // ---- the description ----
    void setSelectedTags(std::vector<TagID> ids);
    // A label or player already on the tag keeps one entry; each is remembered in its list.
    // False, changing nothing, for an entity the workspace no longer has.
    bool addLabel(LabelID id);
    bool addPlayer(PlayerID id);
    // An id of 0 or less clears the team.
    bool setTeam(TeamID id);
    // An id of 0 clears the comment; a comment row that is gone sets the id and keeps the text
    // (false).
    bool setComment(CommentID id);
    void setCommentText(const std::string& text);
    void setLocation(const Optional<tagging_data::Location>& location);

    // ---- closing ----
    // Refuses (error notification) without a selected tag; else commits and closes.
    void confirm();
    void cancel();
    // The window widget's close report: only the title bar's close button acts, with a selected
    // tag as a confirm.
    void onCloseRequest(bool explicitClose);
    bool onKey(const gui::Event& event);

    // ---- views ----
    // The recently used lists, in the order the window fills them.
    enum class RecentKind : u8 { comments = 0, players = 1, labels = 2, tags = 3, teams = 4 };
    // A click on a row of a recently used list (rows sorted by text): 1 applies the entry, 3
    // forgets it; other buttons and rows outside the list do nothing.
    void recentRowAction(RecentKind kind, std::size_t row, int mouseButton);
    // A click on a chosen player or label: 1 removes it from the tag.
    void chosenRowAction(bool players, std::size_t row, int mouseButton);
    // The widget of the window's layout with that id; null when there is none.
    Shared<gui::Widget> element(std::string_view id) const;
    void refreshHeader();
    void refreshTeamChip();
    void refreshChosenPlayers();
    void refreshChosenLabels();
    void refreshRecentTags();
    void refreshRecentLabels();
    void refreshRecentPlayers();
    void refreshRecentTeams();
    void refreshRecentComments();
    void showTeamPicker();
    void rebuildLocationEditor(Shared<visual::Pitch> pitch);

    // ---- filters ----
    void onKitSelected(std::string_view key);
    void applyKitFilter(Optional<i64> kit);
    std::vector<PlayerID> playerFilterIds();
    void applyPlayerFilter();
    void setFilterPlayers(bool value);
    void toggleMarkedPlayer(const EntityId& id);
    void decoratePlayerCell(const EntityId& id, gui::Button& cell);

    // ---- state, for the editor and the tests ----
    const std::vector<TagID>& selectedTags() const { return selectedTags_; }
    const std::vector<Uuid>& playerUuids() const { return playerUuids_; }
    const std::vector<tagging_data::LabelRef>& labelEntries() const { return labelEntries_; }
    const Optional<TeamID>& teamId() const { return teamId_; }
    const Optional<Uuid>& teamUuid() const { return teamUuid_; }
    const Optional<CommentID>& commentId() const { return commentId_; }
    const std::string& commentText() const { return commentText_; }
    const Optional<tagging_data::Location>& location() const { return location_; }
    const std::pair<float, float>& timeRange() const { return timeRange_; }
    const Optional<tagging_data::EntityHandle>& event() const { return event_; }
    const Optional<i64>& kitId() const { return kitId_; }
    gui::Widget* window() const { return window_.lock().get(); }
    EntityList& tagList() { return tagList_; }
    EntityList& labelList() { return labelList_; }
    EntityList& playerList() { return playerList_; }
    EntityList& commentList() { return commentList_; }
    SelectEntityPopup* teamPicker() const { return teamPicker_.get(); }
    LocationEditor* locationEditor() const { return locationEditor_.get(); }
    TagAndDescribeWindowParams& params() const;

private:
    // The writing step of confirm.
    void commit();
    void close();
    void fetchElements(Shared<gui::Widget> content);
    void createLists();
    void fillKits();
    // One recently used list in its flow, sorted by text; `pick` gets a left-clicked entry's id.
    struct RecentView {
        Weak<gui::Flow> flow;
        RecentList TagAndDescribeWindowParams::*list = nullptr;
        // False when the entity is gone: the entry is then forgotten.
        std::function<bool(i64)> pick;
        // What the rows show, sorted by text.
        RecentList snapshot;
    };
    void fillRecentList(RecentKind kind);
    // The chosen players or labels as rows side by side; a left click removes one.
    void fillChosen(const Weak<gui::Flow>& flow, bool players);

    TaggingEditorPimpl& editor_;
    Func<void()> onClose_;
    std::vector<TagID> selectedTags_;
    Optional<TeamID> teamId_;
    Optional<i64> kitId_;
    Optional<CommentID> commentId_;

    Uuid tagUuid_;
    std::pair<float, float> timeRange_;
    std::vector<Uuid> playerUuids_;
    std::vector<tagging_data::LabelRef> labelEntries_;
    Optional<Uuid> teamUuid_;
    Optional<i32> eventCommentId_;
    Optional<tagging_data::Location> location_;
    Optional<tagging_data::EntityHandle> event_;
    bool isNewTag_ = false;
    std::string commentText_;
    // Set while the window itself changes the tag list's selection.
    bool syncingTagList_ = false;

    gui::WidgetHandle window_;
    uniqptr<gui::XmlLayout> layout_;
    std::array<RecentView, 5> recent_;
    Weak<gui::Text> textTagName_;
    Weak<gui::Text> textComment_;
    Weak<gui::Button> butSetTeam_;
    Weak<gui::Flow> flowPlayerList_;
    Weak<gui::Flow> flowLabelList_;
    Weak<gui::Flow> flowTeamList_;
    Weak<gui::CheckBox> cbFilterPlayers_;
    Weak<gui::DropdownList> dropdownKits_;
    Weak<gui::Button> butConfirm_;
    Weak<gui::Button> butCancel_;
    Weak<gui::Widget> locationParent_;

    uniqptr<SelectEntityPopup> teamPicker_;
    EntityList tagList_;
    EntityList playerList_;
    EntityList commentList_;
    EntityList labelList_;
    uniqptr<LocationEditor> locationEditor_;
    // Declared last, destroyed first: every callback the window handed out stops here.
    WatcherMaster watcher_;
};

}  // namespace categories::tagging
