#include "categories/tagging/streams/streams_view.h"

#include <algorithm>

#include "app/program.h"
#include "cards/video_player/video_player.h"
#include "cards/video_player/video_player_controls.h"
#include "categories/tagging/streams/time_shift_popup.h"
#include "categories/tagging/tagging_editor.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/context_menu.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/grid.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/split.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/taggings.h"

namespace categories::tagging {

namespace {

constexpr const char* StreamsViewLayout = "layouts/category/tagging/streams_view.xml";
// Room for the master player's control bar under the grid.
constexpr float ControlBarHeight = 54.0f;
constexpr float SidebarSpacing = 8.0f;

struct ModeItem {
    tagging_data::StreamViewMode mode;
    const char* text;
};
constexpr ModeItem ModeItems[] = {{tagging_data::StreamViewMode::sidebar, "TAGGING.SIDEBAR"},
                                  {tagging_data::StreamViewMode::grid, "TAGGING.GRID"},
                                  {tagging_data::StreamViewMode::separate_window, "TAGGING.DETACHED"}};

}  // namespace

gui::LayoutContract streamsViewLayoutContract() {
    using gui::WidgetType;
    // controls_parent is fetched as any kind of widget.
    return {std::string(StreamsViewLayout),
            {{"main_split", WidgetType::Split},
             {"split_controls", WidgetType::Split},
             {"controls_parent", WidgetType::Empty},
             {"flow_settings", WidgetType::Flow},
             {"but_exit", WidgetType::Button},
             {"but_attach", WidgetType::Button},
             {"video_players_parent", WidgetType::ScrollBox}}};
}

tagging_data::AttachedStream* findAttachedStream(db::TaggingData& tagging, const Uuid& media) {
    for (tagging_data::AttachedStream& stream : tagging.attachedStreams)
        if (stream.mediaUuid == media) return &stream;
    return nullptr;
}

StreamsView::StreamsView(gui::Widget& parent, tagging_data::StreamViewMode mode, TaggingEditorPimpl& editor)
    : mode_(mode), editor_(editor), parent_(parent.weak_from_this()) {
    gui::XmlLayout layout = gui::loadLayout(parent, StreamsViewLayout);
    try {
        Shared<gui::Split> mainSplit = layout.get<gui::Split>("main_split");
        layoutRoot_ = mainSplit;
        Shared<gui::Split> controlsSplit = layout.get<gui::Split>("split_controls");
        Shared<gui::Widget> controlsParent = layout.getElementById("controls_parent");
        if (!controlsParent) gui::XmlLayout::throwCannotFetchElement("controls_parent");
        Shared<gui::Flow> flowSettings = layout.get<gui::Flow>("flow_settings");
        Shared<gui::Button> exit = layout.get<gui::Button>("but_exit");
        Shared<gui::Button> attach = layout.get<gui::Button>("but_attach");
        Shared<gui::ScrollBox> players = layout.get<gui::ScrollBox>("video_players_parent");
        controlsSplit_ = controlsSplit;
        controlsParent_ = controlsParent;
        playersParent_ = players;

        buildModeDropdown(*flowSettings);
        // Both destroy this view: nothing of it is touched after the call.
        TaggingEditorPimpl* owner = &editor_;
        exit->setOnClick(watchers_, [owner] { owner->showStreamsView(false); });
        attach->setOnClick(watchers_, [owner] { owner->openAttachStreamPopup(); });

        if (isSidebar()) {
            Shared<gui::Flow> flow = gui::makeChild<gui::Flow>(*players);
            flow->setDirection(gui::FlowDirection::Down);
            flow->setSpacing(SidebarSpacing);
            flow->setWidthFromParent(0.0f);
            players->setContent(flow);
            sidebarFlow_ = flow;
            controlsSplit->setSecondVisible(false);
        } else {
            Shared<gui::Grid> grid = gui::makeChild<gui::Grid>(*players);
            grid->setWidthFromParent(0.0f);
            grid->setHeightFromParent(0.0f);
            grid_ = grid;
            controlsSplit->setFromEnd(true);
            controlsSplit->setSplitPos(-ControlBarHeight);
        }
    } catch (...) {
        if (Shared<gui::Split> root = layoutRoot_.lock()) root->removeFromParent();
        throw;
    }

    editor_.streamsChanged.subscribe(watchers_, [this] { onStreamsChanged(); });
    buildAngles();
    editor_.timeChanged.subscribe(watchers_, [this] { onTimeChanged(); });
}

StreamsView::~StreamsView() {
    controlBar_.reset();
    while (!angles_.empty()) angles_.pop_back();
    if (Shared<gui::Split> root = layoutRoot_.lock()) root->removeFromParent();
    grid_.reset();
    watchers_.cancelAll();
    timeShiftPopup_.reset();
    // The menu belongs to the top widget; only the handle goes.
    openMenu_ = gui::WidgetHandle();
}

void StreamsView::buildModeDropdown(gui::Widget& flowSettings) {
    Shared<gui::DropdownList> dropdown = gui::makeChild<gui::DropdownList>(flowSettings);
    dropdown->setDimensions({120.0f, 24.0f});
    const bool manual = editor_.manualMode();
    for (const ModeItem& item : ModeItems) {
        if (manual && item.mode != tagging_data::StreamViewMode::sidebar) continue;
        dropdown->addItem(tagging_data::streamViewModeName(item.mode), item.text, true, {});
    }
    dropdown->select(tagging_data::streamViewModeName(editor_.tagging().viewMode), false, true);
    TaggingEditorPimpl* owner = &editor_;
    dropdown->setOnSelect(watchers_, [owner](std::string_view key) {
        const Optional<tagging_data::StreamViewMode> chosen = tagging_data::streamViewModeFromName(key);
        if (!chosen) return;
        owner->tagging().viewMode = *chosen;
        owner->tagging().markChanged();
        // Destroys this view: nothing of it is touched after the call.
        owner->showStreamsView(true);
    });
    dropdown_ = dropdown;
}

gui::Widget* StreamsView::playersContainer() const {
    if (isSidebar()) return sidebarFlow_.lock().get();
    return grid_.lock().get();
}

gui::DropdownList* StreamsView::modeDropdown() const { return dropdown_.lock().get(); }

gui::Widget* StreamsView::layoutRoot() const { return layoutRoot_.lock().get(); }

gui::ContextMenu* StreamsView::openMenu() const {
    return dynamic_cast<gui::ContextMenu*>(openMenu_.lock().get());
}

void StreamsView::buildAngles() {
    db::TaggingData& tagging = editor_.tagging();
    addAngle(tagging.mediaUuid, true);
    // Copied first: adding an angle never changes the document, but the uuids are all it needs.
    std::vector<Uuid> streams;
    for (const tagging_data::AttachedStream& stream : tagging.attachedStreams) streams.push_back(stream.mediaUuid);
    for (const Uuid& media : streams) addAngle(media, false);
    if (!isSidebar()) {
        editor_.program().setSidePanelVisible(false);
        if (!angles_.empty()) editor_.setActivePlayer(angles_.front()->player);
    }
}

void StreamsView::clearAngles() {
    controlBar_.reset();
    // One at a time, so that each teardown sees the angles still before it.
    while (!angles_.empty()) angles_.pop_back();
    if (Shared<gui::Grid> grid = grid_.lock()) grid->clearChildren();
}

void StreamsView::rebuild() {
    clearAngles();
    buildAngles();
}

void StreamsView::onStreamsChanged() {
    rebuild();
    workspace::taggingSyncAttachedStreams(editor_.workspace(), editor_.tagging());
}

void StreamsView::onTimeChanged() { seek(editor_.currentTime()); }

void StreamsView::seek(float seconds) {
    for (const uniqptr<AngleEntry>& angle : angles_) syncAngleAt(*angle, seconds);
}

}  // namespace categories::tagging
