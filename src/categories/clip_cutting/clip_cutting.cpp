#include "categories/clip_cutting/clip_cutting.h"

#include "app/program.h"
#include "cards/encoding/video_encoder_dialog.h"
#include "cards/media_list/card_media_list.h"
#include "cards/pickers/media_dir_creator_dialog.h"
#include "cards/timeline/timeline.h"
#include "cards/timeline/timeline_area.h"
#include "cards/timeline/timeline_view.h"
#include "cards/video_player/video_player.h"
#include "categories/clip_cutting/clip_cutting_layout_contracts.h"
#include "categories/clip_cutting/clip_cutting_private.h"
#include "clip/clip.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/event.h"
#include "gui/layout/xml_layout.h"
#include "gui/popups/message_box.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/split.h"
#include "gui/widgets/text.h"
#include "program/keybindings/keybinding_container.h"
#include "program/keybindings/keybinding_match.h"
#include "util/error.h"
#include "util/ticks.h"
#include "workspace/media/media.h"
#include "workspace/workspace.h"

namespace category {

namespace {

VideoPlayer& programPlayerOf(app::Program& program) {
    auto* player = dynamic_cast<VideoPlayer*>(&program.videoPlayer());
    if (!player) throwRuntimeError("Video player is not initialized");
    return *player;
}

// Media kinds the media list face offers: files and cuts.
const std::vector<int>& pickableMediaTypes() {
    static const std::vector<int> types{1, 2};
    return types;
}

}  // namespace

ClipCutting::ClipCutting(app::Program& program, Workspace& workspace, const ClipCuttingArgs* args)
    : Category(app::CategoryType::clipCutting), p_(std::make_unique<P>(program, workspace, args)) {}

ClipCutting::~ClipCutting() = default;

ClipCutting::P::P(app::Program& program_, Workspace& workspace_, const ClipCuttingArgs* args)
    : program(program_), workspace(workspace_), clock([] { return getTicksMs(); }) {
    videoPlayer = &programPlayerOf(program);
    if (args) {
        media = args->media;
        start = args->start;
        end = args->end;
        name = args->name;
        showMediaList = args->showMediaList;
        if (args->onDone) onDone = args->onDone;
    }
    showMediaListFace();
    if (gui::Split* split = program.mainSplitTopBottom()) split->setSplitPosPercent(0.5f);
    buildLayout();
    buildSidePanel();
    buildToolbar();
}

ClipCutting::P::~P() {
    rangeList.reset();
    timelineParent.reset();
    if (videoPlayer && clip && videoPlayer->clip() == clip.get()) videoPlayer->setClip(nullptr, false, false);
    clip.reset();
    mediaList.reset();
    dirDialog.reset();
    if (encoderWindow) encoderWindow->close();
    encoderWindow.reset();
    // The bars go with the timeline, before the ranges whose addresses they carry.
    frameConnection.disconnect();
    rangeChangedConnection.disconnect();
    selectedConnection.disconnect();
    deselectedConnection.disconnect();
    rightClickConnection.disconnect();
    timeline.reset();
    namePopup.reset();
    timelineArea.reset();
    timelineView.reset();
    rangeMenu.close();
    watchers.cancelAll();
}

void ClipCutting::P::showMediaListFace() {
    sourceMedia.reset();
    videoPlayer->setClip(nullptr, false, false);
    program.setBottomPanelVisible(false);
    program.setSettingsPanel(false, true, ClipCuttingSettingsWidth);
    if (!showMediaList || media) {
        program.setSidePanelSize(false, {}, true, true);
        return;
    }
    gui::Widget* panel = program.categoryPanel();
    if (!panel) return;
    panel->clearChildren();
    mediaList.reset();
    CardMediaListParams params;
    params.mediaTypes = pickableMediaTypes();
    mediaList = std::make_unique<CardMediaList>(*panel, workspace, std::move(params));
    mediaList->setOnMediaSelect(watchers, [this](MediaID id) { startSelectMedia(id); });
}

void ClipCutting::P::buildLayout() {
    gui::Widget* bottom = program.bottomPanel();
    if (!bottom) throwRuntimeError("Bottom panel is not initialized");
    gui::XmlLayout layout = gui::loadLayout(*bottom, ClipCuttingLayout);
    layoutRoot = layout.get<gui::Flow>("flow");
    resetButton = layout.get<gui::Button>("button_reset_range");
    timelineParent = layout.getElementById("timeline_arranger_parent");
    if (!timelineParent) gui::XmlLayout::throwCannotFetchElement("timeline_arranger_parent");
    durationText = layout.get<gui::Text>("text_duration_info");
    cutButton = layout.get<gui::Button>("button_cut");

    resetButton->setOnClick(watchers, [this] { askResetRanges(); });
    cutButton->setOnClick(watchers, [this] { cutHere(); });
    if (media) startSelectMedia(*media);
}

void ClipCutting::P::askResetRanges() {
    gui::MessageBoxYesNoParams params;
    params.text = "Are you sure you want to reset ALL ranges?";
    gui::createMessageBoxYesNo(
        *layoutRoot, watchers,
        [this](bool yes) {
            if (yes && sourceMedia && timeline) resetRanges();
        },
        params);
}

void ClipCutting::P::buildSidePanel() {
    gui::Widget* settings = program.settingsFlow();
    if (!settings) throwRuntimeError("Settings panel is not initialized");
    settings->clearChildren();
    gui::XmlLayout layout = gui::loadLayout(*settings, ClipCuttingRightLayout);
    rangeList = layout.get<gui::Flow>("flow_list");
    selectedOnlyBox = layout.get<gui::CheckBox>("cb_selected_only");
    copyTaggingBox = layout.get<gui::CheckBox>("cb_copy_tagging_data");
    selectAllButton = layout.get<gui::Button>("but_select_all");
    selectAllButton->setOnClick(watchers, [this] { toggleSelectAll(); });
}

void ClipCutting::P::buildToolbar() {
    app::TopPanel& top = program.topPanel();
    if (!top.isBuilt()) return;
    // The tool boxes may outlive the category in the panel: each click asks whether it lives.
    auto guarded = [this](void (P::*run)()) {
        return [this, run, alive = watchers.makeWatcher()] {
            if (alive->isValid()) (this->*run)();
        };
    };
    undoToolbox = top.addToolbox(0, 0);
    top.addButton(*undoToolbox, "UNDO", "icons/undo.webp", guarded(&P::undo));
    actionToolbox = top.addToolbox(1, 0);
    top.addButton(*actionToolbox, "CONFIRM", "icons/scissors.webp", guarded(&P::confirmCuts));
    top.addButton(*actionToolbox, "CLIP_CUTTING.RENDER_CUTS", "icons/render.webp", guarded(&P::renderCuts));
}

bool ClipCutting::P::onKey(const gui::Event& event) {
    gui::Root* root = program.guiRoot();
    const bool textInputFocused = root && root->isEditBoxFocused();
    if (!isShortcutEvent(event, textInputFocused)) return onTimelineInput(event);
    KeybindingContainer* group = program.keybindings().tryFindContainer("clip_cutting");
    if (!group) return onTimelineInput(event);
    struct KeyAction {
        const char* name;
        void (P::*run)();
    };
    static constexpr KeyAction Actions[] = {
        {"cut_here", &P::cutHere},
        {"undo", &P::undo},
        {"select_all", &P::toggleSelectAll},
        {"deselect_all", &P::deselectAll},
        {"remove_selected", &P::removeSelectedRanges},
    };
    for (const KeyAction& action : Actions) {
        if (!matchesAction(event, group->findAction(action.name))) continue;
        (this->*action.run)();
        return true;
    }
    return onTimelineInput(event);
}

}  // namespace category
