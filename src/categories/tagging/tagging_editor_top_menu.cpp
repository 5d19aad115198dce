// The tagging editor's top panel: its two tool boxes, the match button and its popup, the
// selection menu behind EXPORT_AS, the footage assignment and the attach-angle picker.

#include "app/program.h"
#include "categories/tagging/camera_angles.h"
#include "categories/tagging/tagging_editor.h"
#include "categories/tagging/tagging_pitch_step.h"
#include "categories/tagging/top_menu.h"
#include "categories/tagging/top_menu_slots.h"
#include "gui/layout/layout_textures.h"
#include "gui/menus/context_menu.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "workspace/media/media_type.h"
#include "workspace/media_description.h"
#include "workspace/media_rows.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/taggings.h"
#include "workspace/workspace.h"

namespace categories::tagging {

void TaggingEditorPimpl::initTopMenu() {
    app::TopPanel& top = program_.topPanel();
    if (!top.isBuilt()) return;
    leftToolbox_.reset();
    leftToolbox_ = top.addToolbox(0, 0);
    for (const TopMenuButton& entry : leftToolboxButtons(mode_)) {
        Shared<gui::Button> button = top.addButton(*leftToolbox_, entry.label, entry.icon,
                                                   [this, action = entry.action] { runTopMenuAction(action); });
        if (entry.action == TopMenuAction::selectMatch) {
            topMenu_->selectMatchButton = button;
            refreshSelectMatchButton();
        }
    }
    topMenu_->rightToolbox.reset();
    // Beside the first one on the left side (a lower key comes later): the panel's right side
    // overlaps the menu bar while the top bar gives the panel no width of its own.
    topMenu_->rightToolbox = top.addToolbox(0, -1);
    for (const TopMenuButton& entry : rightToolboxButtons(withFootage_))
        top.addButton(*topMenu_->rightToolbox, entry.label, entry.icon,
                      [this, action = entry.action] { runTopMenuAction(action); });
}

void TaggingEditorPimpl::runTopMenuAction(TopMenuAction action) {
    switch (action) {
        case TopMenuAction::undo: undo(); break;
        case TopMenuAction::selectMatch: openSelectMatchPopup(); break;
        case TopMenuAction::anglesView: showStreamsView(false); break;
        case TopMenuAction::selectPitch: pitchStep_->showPitchChooser(); break;
        case TopMenuAction::setLayout:
            if (topMenu_->openLayoutChoice) topMenu_->openLayoutChoice();
            break;
        case TopMenuAction::windows:
            if (topMenu_->openWindowsMenu) topMenu_->openWindowsMenu();
            break;
        case TopMenuAction::exportAs: openSelectionMenu(); break;
        case TopMenuAction::assignFootage: assignToVideoFootage(); break;
        case TopMenuAction::importMenu: openImportMenu(); break;
        case TopMenuAction::exportMenu: openExportMenu(); break;
    }
}

void TaggingEditorPimpl::refreshSelectMatchButton() {
    std::string caption;
    if (tagging_->matchId) {
        db::MatchData match;
        if (workspace::matchGet(workspace_, *tagging_->matchId, match)) caption = matchButtonCaption(match.name);
    }
    Shared<gui::Button> button = topMenu_->selectMatchButton.lock();
    if (!button) return;
    if (caption.empty())
        program_.topPanel().setButtonText(*button, "TAGGING.SELECT_MATCH", true);
    else
        program_.topPanel().setButtonText(*button, caption, false);
}

void TaggingEditorPimpl::openSelectMatchPopup() {
    topMenu_->selectMatchPopup.reset();
    if (!root_) return;
    EntitySelectParams params;
    params.workspace = &workspace_;
    params.kind = exporter3::EntityKind::Match;
    params.onPick = [this, watcher = watcherMaster_.makeWatcher()](const EntityId& id) {
        if (!watcher->isValid()) return;
        // Not an undoable change: the match goes with the next save of the document.
        if (const MatchID* match = std::get_if<MatchID>(&id)) {
            tagging_->matchId = *match;
            refreshSelectMatchButton();
        }
    };
    params.onClose = [this, watcher = watcherMaster_.makeWatcher()] {
        if (!watcher->isValid()) return;
        // Not inside its own callback: the popup goes on the next frame.
        program_.addTimer(
            watcherMaster_, [this] { topMenu_->selectMatchPopup.reset(); }, 0);
    };
    topMenu_->selectMatchPopup = showSelectEntityPopup(*root_, std::move(params));
}

db::MatchData TaggingEditorPimpl::matchOfTagging() {
    if (!tagging_->matchId) return {};
    if (topMenu_->cachedMatchId != tagging_->matchId) {
        db::MatchData match;
        if (!workspace::matchGet(workspace_, *tagging_->matchId, match)) return {};
        topMenu_->cachedMatch = std::move(match);
        topMenu_->cachedMatchId = tagging_->matchId;
    }
    return topMenu_->cachedMatch;
}

void TaggingEditorPimpl::openSelectionMenu() {
    if (!root_) return;
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(topMenu_->contextMenu, *root_, std::nullopt);
    for (const SelectionMenuRow& row : selectionMenuRows()) {
        std::string text = program_.translate(row.key);
        if (!row.secondKey.empty()) text = fmt::format("{} ({})", text, program_.translate(row.secondKey));
        gui::ContextMenu::ItemStyle style;
        style.icon = gui::layoutTexture(root_, row.icon);
        menu->addButton(row.id, text, false, std::move(style));
    }
    menu->setOnSubmit(watcherMaster_, [this](u32 id) {
        const SelectionMenuChoice choice = selectionMenuChoice(id);
        switch (choice.action) {
            case SelectionMenuAction::clips: runSelectedTagsOperation(choice.options); break;
            case SelectionMenuAction::renderSelected: renderSelectedTags(); break;
            case SelectionMenuAction::none: break;
        }
    });
}

void TaggingEditorPimpl::openMediaDialog(CardMediaListParams list, Func<void(MediaID)> onSelect) {
    topMenu_->selectMediaDialog.reset();
    gui::Widget* top = root_ ? root_->getTopWidget() : nullptr;
    if (!top) return;
    topMenu_->selectMediaDialog = std::make_unique<SelectMediaDialog>(SelectDialogParams{
        .parent = top->shared_from_this(),
        .workspace = workspace_,
        .listParams = std::move(list),
        .onClose =
            [this, watcher = watcherMaster_.makeWatcher()] {
                if (watcher->isValid()) topMenu_->selectMediaDialog.reset();
            },
        .autoSize = false,
    });
    topMenu_->selectMediaDialog->open(std::move(onSelect));
}

void TaggingEditorPimpl::assignToVideoFootage() {
    CardMediaListParams list;
    list.mediaTypes = {static_cast<int>(media::Type::file), static_cast<int>(media::Type::cut)};
    list.fileTypes = {static_cast<u8>(media::FileType::video)};
    openMediaDialog(std::move(list), [this](MediaID id) { onFootageSelected(id); });
}

void TaggingEditorPimpl::onFootageSelected(MediaID media) {
    const auto uuid = workspace::mediaUuidFromId(workspace_, media);
    tagging_->mediaUuid = uuid.has_value() ? uuid->uuid : Uuid{};
    tagging_->markChanged();
    workspace::taggingSave(workspace_, *tagging_);
    // Under the program's scope: the switch tears this editor down.
    app::Program& program = program_;
    program.addTimer(
        program.watcherMaster(), [&program] { program.openTagging(nullptr); }, 0);
}

void TaggingEditorPimpl::openAttachStreamPopup() {
    CardMediaListParams list;
    // The main video and the angles already attached are not offered again; an angle whose
    // media is gone hides nothing.
    for (const tagging_data::AttachedStream& stream : tagging_->attachedStreams) {
        const auto row = workspace::mediaGetDescriptionByUuid(workspace_, MediaUuid(stream.mediaUuid));
        if (row.has_value()) list.excludedMediaIds.insert(row->id);
    }
    if (const Optional<MediaID> own = tagging_->resolveMediaId(workspace_)) list.excludedMediaIds.insert(*own);
    openMediaDialog(std::move(list), [this](MediaID id) {
        co::TaskRunner::spawn(workspace_.taskRunner(), watcherMaster_, attachStream(id));
    });
}

co::Task<void> TaggingEditorPimpl::attachStream(MediaID media) {
    // One undo step per attach, taken just before the document changes.
    const bool added = co_await appendStreamToTagging(workspace_, *tagging_, media, [this] { beginChange(); });
    if (added) streamsChanged.emit();
}

}  // namespace categories::tagging
