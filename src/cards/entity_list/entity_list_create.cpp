// Creating an entity from a list: the name prompt, the row of the list's kind, and the
// statistics new-report dialog for lists of reports.

#include "cards/entity_list/entity_list_private.h"
#include "cards/entity_list/create_named_entity.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/popups/notification.h"
#include "gui/popups/translated_text.h"
#include "util/co/task_runner.h"
#include "workspace/coding_boards.h"
#include "workspace/comments.h"
#include "workspace/labels.h"
#include "workspace/matches.h"
#include "workspace/players.h"
#include "workspace/reports.h"
#include "workspace/tag_groups.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/taggings.h"
#include "workspace/tags.h"
#include "workspace/teams.h"
#include "workspace/workspace.h"

namespace {

struct NewEntityPrompt {
    const char* key;
    u32 maxLength;
};

NewEntityPrompt newEntityPromptOf(exporter3::EntityKind kind) {
    using exporter3::EntityKind;
    switch (kind) {
        case EntityKind::CodingBoard: return {"NEW_CODING_BOARD", 60};
        case EntityKind::Comment: return {"NEW_COMMENT", 300};
        case EntityKind::Kit: return {"NEW_KIT", 60};
        case EntityKind::Label: return {"NEW_LABEL", 60};
        case EntityKind::Match: return {"STATISTICS.DATA_TYPES.MATCH", 200};
        case EntityKind::Player: return {"NEW_PLAYER", 60};
        case EntityKind::TagGroup: return {"NEW_TAG_GROUP", 60};
        case EntityKind::Tag: return {"NEW_TAG", 60};
        case EntityKind::Tagging: return {"NEW_TAGGING", 60};
        case EntityKind::Team: return {"NEW_TEAM", 60};
        case EntityKind::Report:
        case EntityKind::Shortcut: break;
    }
    return {"undefined", 60};
}

// The saved row's id under the alternative Index, when the save gave it one.
template <std::size_t Index, class Record>
Optional<EntityId> savedEntityId(bool saved, const Record& record) {
    if (!saved || !record.id) return {};
    return EntityId(std::in_place_index<Index>, *record.id);
}

}  // namespace

Optional<EntityId> EntityList::P::createEntity(Workspace& ws, exporter3::EntityKind kind, std::string_view name) {
    using exporter3::EntityKind;
    namespace index = entity_id_index;
    switch (kind) {
        case EntityKind::CodingBoard: {
            db::CodingBoardData board;
            board.name = name;
            const bool saved = workspace::codingBoardSave(ws, board);
            return savedEntityId<index::CodingBoard>(saved, board);
        }
        case EntityKind::Comment: {
            db::CommentData comment;
            comment.text = name;
            const bool saved = workspace::commentSave(ws, comment);
            return savedEntityId<index::Comment>(saved, comment);
        }
        case EntityKind::Kit:
        case EntityKind::TagGroup: {
            db::TagGroupData group;
            group.variant = kind == EntityKind::Kit ? TagGroupVariant::kit : TagGroupVariant::normal;
            group.name = name;
            const bool saved = workspace::tagGroupSave(ws, group);
            // A kit is announced as the kit that kit lists, removal and the provider use.
            return kind == EntityKind::Kit ? savedEntityId<index::Kit>(saved, group)
                                           : savedEntityId<index::TagGroup>(saved, group);
        }
        case EntityKind::Label: {
            db::LabelData label;
            label.name = name;
            const bool saved = workspace::labelSave(ws, label);
            return savedEntityId<index::Label>(saved, label);
        }
        case EntityKind::Match: {
            db::MatchData match;
            match.name = name;
            workspace::matchSave(ws, match);
            return savedEntityId<index::Match>(true, match);
        }
        case EntityKind::Player: {
            db::PlayerData player;
            player.name = name;
            const bool saved = workspace::playerSave(ws, player);
            return savedEntityId<index::Player>(saved, player);
        }
        case EntityKind::Report: {
            db::ReportData report;
            report.name = name;
            workspace::reportSave(ws, report);
            return savedEntityId<index::Report>(true, report);
        }
        case EntityKind::Tag: {
            db::TagData tag;
            tag.name = name;
            tag.color = {1.0f, 1.0f, 1.0f};
            tag.time_before = 5.0f;
            tag.time_after = 10.0f;
            const bool saved = workspace::tagSave(ws, tag);
            return savedEntityId<index::Tag>(saved, tag);
        }
        case EntityKind::Tagging: {
            // The save gives the new row its id; handing it back lets the list show the tagging.
            db::TaggingData tagging;
            tagging.name = name;
            workspace::taggingSave(ws, tagging);
            return savedEntityId<index::Tagging>(true, tagging);
        }
        case EntityKind::Team: {
            db::TeamData team;
            team.name = name;
            const bool saved = workspace::teamSave(ws, team);
            return savedEntityId<index::Team>(saved, team);
        }
        case EntityKind::Shortcut: break;
    }
    return {};
}

Optional<EntityId> entity_list::createNamedEntity(Workspace& workspace, exporter3::EntityKind kind,
                                                 std::string_view name) {
    return EntityList::P::createEntity(workspace, kind, name);
}

void EntityList::P::onNameEntered(exporter3::EntityKind kind, std::string_view text) {
    if (text.empty()) return;
    const Optional<EntityId> id = createEntity(*workspace, kind, text);
    if (!id) {
        if (Shared<gui::Widget> hostWidget = host.lock())
            gui::notify(*hostWidget, gui::NotificationTitle::ERROR, "Failed to create");
        return;
    }
    signals.created.emit(*id);
    refresh();
}

void EntityList::P::promptNewEntity() {
    if (!params.kind) return;
    const exporter3::EntityKind kind = *params.kind;
    if (kind == exporter3::EntityKind::Report) {
        openNewReportDialog();
        return;
    }
    const NewEntityPrompt prompt = newEntityPromptOf(kind);
    dialogs::PopupEditBox::Params promptParams;
    promptParams.maxLength = prompt.maxLength;
    promptParams.title = "ENTER_NAME";
    promptParams.text = gui::translatedText(*params.parent, prompt.key);
    namePrompt.reset();
    namePrompt = std::make_unique<dialogs::PopupEditBox>(*params.parent, std::move(promptParams));
    namePrompt->onDone = [this, alive = watcher.makeWatcher()] {
        if (!alive->isValid()) return;
        // Freed later: the prompt is still running the code that called onDone.
        workspace->taskRunner()->impl().eventQueue.post(watcher, [this] { namePrompt.reset(); });
    };
    namePrompt->setOnSubmit(watcher, [this, kind](std::string_view text) { onNameEntered(kind, text); });
}

void EntityList::P::openNewReportDialog() {
    newReportDialog.reset();
    entity_list::NewReportHooks& hooks = entity_list::newReportHooks();
    gui::Widget* top = params.parent ? params.parent->getTopWidget() : nullptr;
    if (!hooks.openDialog || !top) {
        onNewReportDialogDone(entity_list::NewReportAnswer{});
        return;
    }
    newReportDialog = hooks.openDialog(watcher, *top, *workspace, [this](const entity_list::NewReportAnswer& answer) {
        onNewReportDialogDone(answer);
    });
}

void EntityList::P::onNewReportDialogDone(const entity_list::NewReportAnswer& answer) {
    if (answer.saved) {
        entity_list::NewReportHooks& hooks = entity_list::newReportHooks();
        const Optional<ReportID> report = hooks.createReport ? hooks.createReport(*workspace, answer)
                                                             : Optional<ReportID>{};
        if (report) signals.created.emit(EntityId(std::in_place_index<entity_id_index::Report>, *report));
    }
    // Not from inside the dialog's own answer: the dialog goes on a later turn of the runner.
    workspace->taskRunner()->impl().eventQueue.post(watcher, [this] { newReportDialog.reset(); });
}
