// The tagging editor's menu of tagged events: built from the row table for the selected events
// plus the clicked one, and its answer handled on the targets fixed when it opened.

#include <algorithm>

#include "app/program.h"
#include "cards/timeline/timeline.h"
#include "categories/tagging/event_edits/event_menu.h"
#include "categories/tagging/tagging_editor.h"
#include "categories/tagging/tagging_editor_bottom.h"
#include "gui/menus/context_menu.h"
#include "gui/root.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/workspace.h"

namespace categories::tagging {
namespace {

constexpr u32 EventMenuHighlightMs = 600;
constexpr float EventMenuWidth = 330.0f;

void addEventMenuRow(gui::ContextMenu& menu, const EventMenuRow& row, std::string_view countText) {
    switch (row.kind) {
        case EventMenuRowKind::count: {
            const EventMenuItem& item = row.items.front();
            // The count is a literal text, not a key.
            menu.addIconButton(static_cast<u32>(item.id), countText, item.icon, item.color);
            break;
        }
        case EventMenuRowKind::title: {
            const EventMenuItem& item = row.items.front();
            menu.addTitle({item.key, true, {}, item.icon, item.color});
            break;
        }
        case EventMenuRowKind::grid: {
            gui::ContextMenu::ButtonRow grid;
            grid.height = row.size;
            for (const EventMenuItem& item : row.items)
                grid.items.push_back({static_cast<u32>(item.id), {}, item.key, true, item.icon, item.color, item.enabled});
            menu.addButtonRow(grid);
            break;
        }
        case EventMenuRowKind::separator: menu.addSeparator(); break;
        case EventMenuRowKind::plain: {
            const EventMenuItem& item = row.items.front();
            menu.addIconButton(static_cast<u32>(item.id), item.key, item.icon, item.color);
            break;
        }
        case EventMenuRowKind::extension: break;
    }
}

}  // namespace

void TaggingEditorPimpl::showEventContextMenu(tagging_data::EntityHandle handle) {
    showEventContextMenu(index_->entityOf(handle), {}, {});
}

void TaggingEditorPimpl::showEventContextMenu(TimelineEntity* entity, Func<void(gui::ContextMenu&)> extend,
                                              Func<bool(u32)> claim) {
    if (!entity || !root_) return;
    const tagging_data::EntityHandle clicked = index_->handleOf(entity->owner());
    const tagging_data::TagEntity* clickedEvent = tagging_->entities.find(clicked);
    if (!clickedEvent) return;
    // Wide enough for the labelled buttons a caller's entries may bring (the timeline's three).
    gui::ContextMenu::Params params;
    params.position = root_->getMousePos();
    params.width = EventMenuWidth;
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(eventMenu_, *root_, params);

    EventMenuState state;
    state.targets = eventMenuTargets(*tagging_, selectedEventHandles(), clicked);
    state.clickedTag = clickedEvent->tag;
    state.claim = std::move(claim);
    for (const tagging_data::EntityHandle& handle : state.targets)
        if (TimelineEntity* bar = index_->entityOf(handle)) timeline_->highlight(bar, EventMenuHighlightMs);
    const std::size_t count = state.targets.size();
    const bool singleValid = count == 1 && tagging_->entities.isValid(state.targets.front());
    const std::string countText =
        count > 1 ? eventMenuCountText(pluralText("MEDIA_LIST.SELECTION.ITEMS_SELECTED", static_cast<u32>(count)), count)
                  : std::string();
    pauseVideo();

    for (const EventMenuRow& row : eventMenuRows(count, singleValid, eventMenuFlags(*tagging_, state.targets))) {
        if (row.kind == EventMenuRowKind::extension) {
            if (extend) extend(*menu);
            continue;
        }
        addEventMenuRow(*menu, row, countText);
    }
    menu->setOnSubmit(watcherMaster_, [this, state = std::move(state)](u32 id) mutable {
        onEventContextMenuChoice(id, state);
    });
    if (bottomBar_) bottomBar_->refreshRows();
}

void TaggingEditorPimpl::onEventContextMenuChoice(u32 id, EventMenuState& state) {
    if (state.claim && state.claim(id)) {
        redrawTimeline();
        return;
    }
    std::vector<tagging_data::EntityHandle>& targets = state.targets;
    if (targets.empty()) return;
    const tagging_data::EntityHandle first = targets.front();
    switch (static_cast<EventMenuId>(id)) {
        case EventMenuId::tagAndDescribe:
            if (tagging_->entities.isValid(first)) openTagAndDescribe(TagAndDescribeRequest{first, {}, false, true});
            break;
        case EventMenuId::selectRange:
            if (const tagging_data::TagEntity* event = tagging_->entities.find(first); event && index_->entityOf(first))
                openTagEdit(first, {}, std::max(0.0f, event->timeStart));
            break;
        case EventMenuId::addLabel: pickLabelsForEvents(targets); break;
        case EventMenuId::addPlayer: pickPlayersForEvents(targets); break;
        case EventMenuId::setTeam: pickTeamForEvents(targets); break;
        case EventMenuId::removeLabel: showRemoveLabelMenu(targets); break;
        case EventMenuId::removePlayer: showRemovePlayerMenu(targets); break;
        case EventMenuId::removeTeam: removeTeamFromEvents(targets); break;
        case EventMenuId::setComment: setCommentOfEvents(targets); break;
        case EventMenuId::removeComment: removeCommentFromEvents(targets); break;
        case EventMenuId::changeTag: pickTagTypeForEvents(targets); break;
        case EventMenuId::selectAllOfTag:
            // With several targets the clicked event's tag: the entry names "this type".
            if (state.clickedTag)
                if (Optional<TagID> tag = tagIdOf(*state.clickedTag)) selectAllOfTag(*tag, true, false);
            break;
        case EventMenuId::synchronize:
            if (tagging_->entities.isValid(first)) {
                beginChange();
                synchronizeToEvent(first);
            }
            break;
        case EventMenuId::hybridDrawing: goToHybridDrawing(); break;
        case EventMenuId::dynamicDrawing:
            if (const tagging_data::TagEntity* event = tagging_->entities.find(first))
                co::TaskRunner::spawn(workspace_.taskRunner(), watcherMaster_,
                                      actionGoToDynamicDrawing(event->timeStart, event->timeEnd));
            break;
        case EventMenuId::remove:
            beginChange();
            removeEvents(targets, true);
            resumeVideo();
            break;
        case EventMenuId::selectionCount: break;
    }
    if (bottomBar_) bottomBar_->refreshRows();
}

}  // namespace categories::tagging
