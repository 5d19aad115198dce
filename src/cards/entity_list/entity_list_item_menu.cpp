// The item menu of a right click (edit, export, report copy, remove), the removal of entities of
// every kind with the question that protects tags still used by taggings, and the toolbar's
// import and export menus.

#include "cards/entity_edit/entity_editor_popup.h"
#include "cards/entity_edit/report_copy.h"
#include "cards/entity_list/entity_list_menus.h"
#include "cards/entity_list/entity_list_private.h"
#include "cards/export3/popup_export.h"
#include "cards/export3/popup_import.h"
#include "cards/table_exchange/table_exporter.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/menus/context_menu.h"
#include "gui/popups/message_box.h"
#include "gui/popups/notification.h"
#include "gui/popups/translated_text.h"
#include "util/log.h"
#include "workspace/coding_boards.h"
#include "workspace/comments.h"
#include "workspace/entity_cleanup.h"
#include "workspace/labels.h"
#include "workspace/matches.h"
#include "workspace/players.h"
#include "workspace/reports.h"
#include "workspace/shortcuts.h"
#include "workspace/tag_groups.h"
#include "workspace/tags.h"
#include "workspace/teams.h"
#include "workspace/workspace.h"

namespace {

constexpr u32 ReportCopyNameLimit = 300;

}  // namespace

void EntityList::P::openItemMenu(std::vector<EntityId> ids) {
    itemMenuIds = ids;
    Shared<gui::Widget> anchor = host.lock();
    if (params.disableMenus || !anchor) return;
    std::vector<exporter3::EntityKind> kinds;
    for (const EntityId& id : ids) kinds.push_back(entityIdKind(id));
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(openMenu, *anchor, std::nullopt);
    entity_list::addMenuEntries(*menu, entity_list::itemMenuEntries(kinds));
    menu->setOnSubmit(watcher, [this, ids = std::move(ids)](u32 entryId) { runItemMenuEntry(entryId, ids); });
}

void EntityList::P::runItemMenuEntry(u32 entryId, const std::vector<EntityId>& ids) {
    namespace menu = entity_list::item_menu;
    if (ids.empty()) return;
    switch (entryId) {
    case menu::Remove:
        clearSelection();
        removeEntities(ids);
        refresh();
        return;
    case menu::Edit:
        if (params.onEdit) {
            params.onEdit(ids.front());
        } else {
            openEditCard(ids.front());
        }
        return;
    case menu::ExportBinary:
        openExportCard(ids, exporter3::FileFormat::binary, false);
        return;
    case menu::ExportJson:
        openExportCard(ids, exporter3::FileFormat::json, false);
        return;
    case menu::ExportToWorkspace:
        openExportCard(ids, {}, true);
        return;
    case menu::DuplicateReport:
        if (ids.front().index() == entity_id_index::Report)
            promptDuplicateReport(std::get<entity_id_index::Report>(ids.front()));
        return;
    case menu::ReportToImage:
    case menu::ReportToPdf:
        // The report pictures come with the statistics editor.
        if (params.parent) gui::notify(*params.parent, gui::NotificationTitle::INFO, "not available yet");
        return;
    default:
        return;
    }
}

void EntityList::P::removeEntities(const std::vector<EntityId>& ids) {
    for (const EntityId& id : ids) {
        if (!removeEntity(id)) return;
    }
}

bool EntityList::P::removeEntity(const EntityId& id) {
    namespace idx = entity_id_index;
    Workspace& ws = *workspace;
    AsyncResult<> result;
    switch (id.index()) {
    case idx::CodingBoard: result = workspace::codingBoardRemove(ws, std::get<idx::CodingBoard>(id)); break;
    case idx::Comment: result = workspace::commentRemove(ws, std::get<idx::Comment>(id)); break;
    case idx::Kit: result = workspace::tagGroupRemove(ws, std::get<idx::Kit>(id)); break;
    case idx::TagGroup: result = workspace::tagGroupRemove(ws, std::get<idx::TagGroup>(id)); break;
    case idx::Label: result = workspace::labelRemove(ws, std::get<idx::Label>(id)); break;
    case idx::Match: result = workspace::matchRemove(ws, std::get<idx::Match>(id)); break;
    case idx::Player: result = workspace::playerRemove(ws, std::get<idx::Player>(id)); break;
    case idx::Team: result = workspace::teamRemove(ws, std::get<idx::Team>(id)); break;
    case idx::Tag: return removeTag(std::get<idx::Tag>(id));
    case idx::Report:
        workspace::reportRemove(ws, std::get<idx::Report>(id));
        signals.removed.emit(id);
        return true;
    case idx::Shortcut: {
        // A shortcut list removes its rows like every other kind; the owners keep the uuid,
        // which then names no row and shows no stroke.
        auto uuid = workspace::shortcutUuidFromId(ws, std::get<idx::Shortcut>(id));
        if (uuid && workspace::shortcutRemove(ws, *uuid)) signals.removed.emit(id);
        return true;
    }
    default:
        // Taggings are removed where they are edited, never from a list.
        return true;
    }
    if (!result) {
        if (params.parent) gui::notify(*params.parent, gui::NotificationTitle::ERROR, result.errorText());
        return false;
    }
    signals.removed.emit(id);
    return true;
}

bool EntityList::P::removeTag(TagID id) {
    const std::string usage = entity_list::tagUsageText(workspace::tagUsedInMedia(*workspace, id));
    if (usage.empty()) {
        AsyncResult<> result = workspace::tagRemove(*workspace, id);
        if (!result) {
            if (params.parent) gui::notify(*params.parent, gui::NotificationTitle::ERROR, result.errorText());
            return false;
        }
        signals.removed.emit(EntityId(std::in_place_index<entity_id_index::Tag>, id));
        return true;
    }
    Shared<gui::Widget> anchor = host.lock();
    if (!anchor) return false;
    const std::string text = fmt::format("{}\n\n{}\n\n{}", gui::translatedText(*anchor, "WORKSPACE.THIS_TAG_USED_IN"),
                                         usage, gui::translatedText(*anchor, "TAG_LIST.REMOVE_ARE_YOU_SURE"));
    gui::MessageBoxYesNoParams question;
    question.title = gui::NotificationTitle::WARNING;
    question.text = text;
    gui::createMessageBoxYesNo(
        *anchor, watcher,
        [this, id](bool yes) {
            if (yes) confirmTagRemoval(id);
        },
        question);
    return false;
}

void EntityList::P::confirmTagRemoval(TagID id) {
    AsyncResult<> result = workspace::tagRemove(*workspace, id);
    if (!result) {
        if (params.parent) gui::notify(*params.parent, gui::NotificationTitle::ERROR, result.errorText());
    } else {
        signals.removed.emit(EntityId(std::in_place_index<entity_id_index::Tag>, id));
    }
    refresh();
}

void EntityList::P::openExportCard(std::vector<EntityId> ids, Optional<exporter3::FileFormat> format,
                                   bool toWorkspace) {
    if (!params.parent) return;
    exporter3::PopupExportParams exportParams{watcher, *workspace, *params.parent, exportCard, std::move(ids), format,
                                              toWorkspace ? exporter3::ExportTarget::workspace
                                                          : exporter3::ExportTarget::file};
    exporter3::PopupExport::show(std::move(exportParams));
}

void EntityList::P::promptDuplicateReport(ReportID id) {
    auto report = workspace::reportGet(*workspace, id);
    if (!report) {
        // The row went away between listing and choosing: say so instead of failing the screen.
        log::write(log::Warn, "Report {} to duplicate not found", id.value);
        if (params.parent) gui::notify(*params.parent, gui::NotificationTitle::ERROR, "ERROR");
        return;
    }
    if (!params.parent) return;
    dialogs::PopupEditBox::Params promptParams;
    promptParams.maxLength = ReportCopyNameLimit;
    promptParams.title = "ENTER_NAME";
    promptParams.text = report->name + " Copy";
    namePrompt.reset();
    namePrompt = std::make_unique<dialogs::PopupEditBox>(*params.parent, std::move(promptParams));
    namePrompt->onDone = [this, alive = watcher.makeWatcher()] {
        if (!alive->isValid()) return;
        workspace->taskRunner()->impl().eventQueue.post(watcher, [this] { namePrompt.reset(); });
    };
    namePrompt->setOnSubmit(watcher, [this, row = std::move(*report)](std::string_view text) {
        const ReportID copy = entity_edit::saveReportCopy(*workspace, row, std::string(text));
        refreshAndAnnounce(EntityId(std::in_place_index<entity_id_index::Report>, copy));
    });
}

void EntityList::P::openEditCard(const EntityId& id) {
    editPopup.reset();
    if (!params.parent) return;
    // The card saves when it closes, also while the list goes away: then nothing is refreshed.
    editPopup = std::make_unique<EntityEditorPopup>(*params.parent, *workspace, id,
                                                    [this, alive = watcher.makeWatcher()] {
                                                        if (alive->isValid()) refresh();
                                                    });
    editPopup->onDone = [this, alive = watcher.makeWatcher()] {
        if (!alive->isValid()) return;
        workspace->taskRunner()->impl().eventQueue.post(watcher, [this] { editPopup.reset(); });
    };
}

void EntityList::P::refreshAndAnnounce(const EntityId& id) {
    refresh();
    signals.created.emit(id);
}

void EntityList::P::openExportMenu() {
    gui::Button* anchor = toolbar.exportButton;
    if (!anchor || !hasImportExportMenus()) return;
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(openMenu, *anchor, std::nullopt);
    entity_list::addMenuEntries(*menu, entity_list::exportMenuEntries(entity_list::transferAbilitiesOf(*params.kind)));
    menu->setOnSubmit(watcher, [this](u32 id) {
        namespace entry = entity_list::export_menu;
        switch (id) {
        case entry::Binary: exportToFile(exporter3::FileFormat::binary); break;
        case entry::Json: exportToFile(exporter3::FileFormat::json); break;
        case entry::ToWorkspace: exportToWorkspace(); break;
        case entry::PlayersCsv: exportPlayersTable(TableExportFormat::csv); break;
        case entry::PlayersXlsx: exportPlayersTable(TableExportFormat::xlsx); break;
        default: break;
        }
    });
}

void EntityList::P::openImportMenu() {
    gui::Button* anchor = toolbar.importButton;
    if (!anchor || !hasImportExportMenus()) return;
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(openMenu, *anchor, std::nullopt);
    entity_list::addMenuEntries(*menu, entity_list::importMenuEntries(entity_list::transferAbilitiesOf(*params.kind)));
    menu->setOnSubmit(watcher, [this](u32 id) {
        namespace entry = entity_list::import_menu;
        switch (id) {
        case entry::Binary: importExportFile(exporter3::FileFormat::binary); break;
        case entry::Json: importExportFile(exporter3::FileFormat::json); break;
        case entry::PlayersCsv: importPlayersCsv(); break;
        case entry::Legacy: importLegacyFile(); break;
        default: break;
        }
    });
}

void EntityList::P::onImportFileChosen(const std::vector<std::string>& paths) {
    if (paths.empty() || !params.parent) return;
    exporter3::PopupImport::OpenParams open;
    open.ownerWatcherMaster = &watcher;
    open.workspace = workspace;
    open.parent = params.parent;
    open.slot = &importCard;
    open.path = paths.front();
    open.onImported = [this] { refresh(); };
    exporter3::PopupImport::open(std::move(open));
}
