#include "cards/entity_edit/entity_choice_list.h"

#include <algorithm>

#include "cards/entity_list/select_entity_popup.h"
#include "gui/menus/context_menu.h"
#include "gui/widgets/button.h"
#include "util/co/task_runner.h"
#include "util/sdl/window_event.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/tag_groups.h"
#include "workspace/tags.h"
#include "workspace/teams.h"
#include "workspace/workspace.h"

namespace entity_edit {

namespace {

using exporter3::EntityKind;

constexpr float ChoiceRowHeight = 24.0f;

struct OfferedKind {
    EntityKind kind;
    std::string_view text;
    std::string_view icon;
};

// Menu order of the add button.
constexpr OfferedKind ChoiceKinds[] = {
    {EntityKind::Tag, "TAG_EDIT.KIND_TAG", "icons/tags.webp"},
    {EntityKind::TagGroup, "TAG_EDIT.KIND_TAG_GROUP", "icons/tag_group.webp"},
    {EntityKind::Player, "TAG_EDIT.KIND_PLAYER", "icons/players.webp"},
    {EntityKind::Team, "TAG_EDIT.KIND_TEAM", "icons/teams.webp"},
    {EntityKind::Label, "TAG_EDIT.KIND_LABEL", "icons/label.webp"},
};

std::vector<EntityId> choiceIdsOfKind(Workspace& workspace, EntityKind kind) {
    std::vector<EntityId> ids;
    const auto append = [&](const auto& rows) {
        for (auto row : rows) ids.push_back(entityIdFromKind(kind, row.value));
    };
    switch (kind) {
        case EntityKind::Tag: append(workspace::tagListIds(workspace)); break;
        case EntityKind::TagGroup: append(workspace::tagGroupListIds(workspace, TagGroupVariant::normal)); break;
        case EntityKind::Player: append(workspace::playerListIds(workspace)); break;
        case EntityKind::Team: append(workspace::teamListIds(workspace)); break;
        case EntityKind::Label: append(workspace::labelListIds(workspace)); break;
        default: break;
    }
    return ids;
}

}  // namespace

EntityChoiceList::EntityChoiceList() = default;

EntityChoiceList::~EntityChoiceList() {
    watcher_.cancelAll();
    menu_.close();
    selectPopup_.reset();
}

void EntityChoiceList::build(EntityChoiceParams params) {
    teardown();
    params_ = std::move(params);
    cache_ = std::make_unique<EntityCache>(EntityCache::create(*params_.workspace));
    built_ = true;
    show();
}

void EntityChoiceList::teardown() {
    if (!built_) return;
    menu_.close();
    selectPopup_.reset();
    if (params_.container) params_.container->clearChildren();
    built_ = false;
}

const ChoiceLimit& EntityChoiceList::limitOf(EntityKind kind) const {
    static const ChoiceLimit none;
    switch (kind) {
        case EntityKind::Tag: return params_.tags;
        case EntityKind::TagGroup: return params_.tagGroups;
        case EntityKind::Player: return params_.players;
        case EntityKind::Team: return params_.teams;
        case EntityKind::Label: return params_.labels;
        default: return none;
    }
}

u32 EntityChoiceList::countOf(EntityKind kind) const {
    return static_cast<u32>(std::count_if(params_.items.begin(), params_.items.end(),
                                          [kind](const EntityId& id) { return entityIdKind(id) == kind; }));
}

std::vector<EntityKind> EntityChoiceList::offeredKinds() const {
    std::vector<EntityKind> kinds;
    for (const OfferedKind& offered : ChoiceKinds) {
        const ChoiceLimit& limit = limitOf(offered.kind);
        if (!limit.allowed) continue;
        if (limit.maximum && countOf(offered.kind) >= *limit.maximum) continue;
        kinds.push_back(offered.kind);
    }
    return kinds;
}

bool EntityChoiceList::add(const EntityId& id) {
    const EntityKind kind = entityIdKind(id);
    const std::vector<EntityKind> kinds = offeredKinds();
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) return false;
    if (std::find(params_.excluded.begin(), params_.excluded.end(), id) != params_.excluded.end()) return false;
    if (std::find(params_.items.begin(), params_.items.end(), id) != params_.items.end()) return false;
    params_.items.push_back(id);
    if (params_.onAdd) params_.onAdd(id);
    if (params_.onChanged) params_.onChanged(params_.items);
    if (built_) show();
    return true;
}

bool EntityChoiceList::removeAt(std::size_t index) {
    if (index >= params_.items.size()) return false;
    const EntityId removed = params_.items[index];
    params_.items.erase(params_.items.begin() + static_cast<std::ptrdiff_t>(index));
    if (params_.onRemove) params_.onRemove(removed);
    if (params_.onChanged) params_.onChanged(params_.items);
    if (built_) show();
    return true;
}

void EntityChoiceList::show() {
    gui::Widget& container = *params_.container;
    container.clearChildren();
    for (std::size_t index = 0; index < params_.items.size(); ++index) {
        const EntityId& id = params_.items[index];
        Shared<gui::Button> entry = gui::makeChild<gui::Button>(container);
        entry->setText(cache_->name(id).value_or(std::string()));
        entry->setIcon(cache_->icon(id), 0.6f);
        if (Optional<Vec3f> color = cache_->color(id)) entry->setIconColorRgb(*color);
        entry->setAutoWidth(true);
        entry->setDimensions({0.0f, ChoiceRowHeight});
        // A right click removes the entry; the index is taken again from the list then.
        entry->setOnClickArg(watcher_, [this, id](int button) {
            if (button != MouseButton::Right) return;
            auto at = std::find(params_.items.begin(), params_.items.end(), id);
            if (at != params_.items.end()) removeAt(static_cast<std::size_t>(at - params_.items.begin()));
        });
    }
    if (offeredKinds().empty()) return;
    Shared<gui::Button> addButton = gui::makeChild<gui::Button>(container);
    addButton->setIcon("icons/plus.webp", 0.6f);
    addButton->setDimensions({ChoiceRowHeight, ChoiceRowHeight});
    addButton->setOnClick(watcher_, [this] { openAddMenu(); });
}

void EntityChoiceList::openAddMenu() {
    const std::vector<EntityKind> kinds = offeredKinds();
    if (kinds.size() == 1) {
        chooseOfKind(kinds.front());
        return;
    }
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(menu_, *params_.container, std::nullopt);
    for (const OfferedKind& offered : ChoiceKinds) {
        if (std::find(kinds.begin(), kinds.end(), offered.kind) == kinds.end()) continue;
        menu->addIconButton(static_cast<u32>(offered.kind) + 1, offered.text, offered.icon, {});
    }
    menu->setOnSubmit(watcher_, [this](u32 id) {
        if (id == 0) return;
        chooseOfKind(static_cast<EntityKind>(id - 1));
    });
}

void EntityChoiceList::chooseOfKind(EntityKind kind) {
    selectPopup_.reset();
    EntitySelectParams params;
    params.workspace = params_.workspace;
    params.kind = kind;
    params.pickOnly = true;
    // Entities already listed and excluded ones are not offered again.
    for (const EntityId& id : choiceIdsOfKind(*params_.workspace, kind)) {
        const bool listed = std::find(params_.items.begin(), params_.items.end(), id) != params_.items.end();
        const bool excluded = std::find(params_.excluded.begin(), params_.excluded.end(), id) != params_.excluded.end();
        if (!listed && !excluded) params.allowedIds.push_back(id);
    }
    if (params.allowedIds.empty()) params.allowedIds.push_back(entityIdFromKind(kind, -1));
    params.onPickMany = [this, alive = watcher_.makeWatcher()](const std::vector<EntityId>& ids) {
        if (!alive->isValid()) return;
        for (const EntityId& id : ids) add(id);
    };
    selectPopup_ = showSelectEntityPopup(*params_.container, std::move(params));
    selectPopup_->onDone = [this, alive = watcher_.makeWatcher()] {
        if (!alive->isValid()) return;
        // Freed on a later turn: the popup is still running the code that called onDone.
        params_.workspace->taskRunner()->impl().eventQueue.post(watcher_, [this] { selectPopup_.reset(); });
    };
}

}  // namespace entity_edit
