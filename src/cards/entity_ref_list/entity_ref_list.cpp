#include "cards/entity_ref_list/entity_ref_list.h"

#include <algorithm>

#include <fmt/format.h>

#include "cards/entity_list/create_named_entity.h"
#include "cards/entity_list/select_entity_popup.h"
#include "gui/popups/translated_text.h"
#include "gui/components/item_list.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/menus/context_menu.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "util/error.h"
#include "util/log.h"
#include "util/image/load.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/tag_groups.h"
#include "workspace/tags.h"
#include "workspace/teams.h"

namespace gui {

namespace {

constexpr u32 RefNameMaxLength = 300;

struct RefKindRow {
    EntityRefKind kind;
    exporter3::EntityKind entityKind;
    std::string_view menuKey;
    std::string_view menuIcon;
};

constexpr std::array<RefKindRow, EntityRefKindCount> RefKinds{{
    {EntityRefKind::tag, exporter3::EntityKind::Tag, "BOTTOM_BAR.CATEGORY_CELL.TAGS", "icons/tag_square.webp"},
    {EntityRefKind::tagGroup, exporter3::EntityKind::TagGroup, "BOTTOM_BAR.CATEGORY_CELL.TAG_GROUPS",
     "icons/tag_group.webp"},
    {EntityRefKind::player, exporter3::EntityKind::Player, "BOTTOM_BAR.CATEGORY_CELL.PLAYERS", "icons/players.webp"},
    {EntityRefKind::team, exporter3::EntityKind::Team, "BOTTOM_BAR.CATEGORY_CELL.TEAMS", "icons/teams.webp"},
    {EntityRefKind::label, exporter3::EntityKind::Label, "LABELS", "icons/label.webp"},
}};

// What a row shows of its entity: none when the entity is gone.
struct RefLook {
    std::string name;
    std::string_view icon;
    Vec3f tint{1.0f, 1.0f, 1.0f};
};

Vec3f rgb(const workspace::ColorRgb& color) { return {color[0], color[1], color[2]}; }

std::optional<RefLook> lookUp(Workspace& workspace, const EntityRefEntry& entry) {
    switch (entry.kind) {
    case EntityRefKind::tag: {
        db::TagData tag;
        if (!workspace::tagGet(workspace, TagID{entry.id}, tag)) return {};
        return RefLook{tag.name, tag.cm ? "icons/tag_continuous.webp" : "icons/tag.webp", rgb(tag.color)};
    }
    case EntityRefKind::tagGroup: {
        db::TagGroupData group;
        if (!workspace::tagGroupGet(workspace, TagGroupID{entry.id}, group)) return {};
        return RefLook{group.name, "icons/tag_group.webp", rgb(group.color)};
    }
    case EntityRefKind::player: {
        db::PlayerData player;
        if (!workspace::playerGet(workspace, PlayerID{entry.id}, player)) return {};
        return RefLook{player.name, "icons/players.webp"};
    }
    case EntityRefKind::team: {
        db::TeamData team;
        if (!workspace::teamGet(workspace, TeamID{entry.id}, team)) return {};
        return RefLook{team.name, "icons/teams.webp"};
    }
    case EntityRefKind::label: {
        db::LabelData label;
        if (!workspace::labelGet(workspace, LabelID{entry.id}, label)) return {};
        return RefLook{label.name, "icons/label.webp", rgb(label.color)};
    }
    }
    return {};
}

Shared<Texture> refIcon(Widget& widget, std::string_view path) {
    Root* root = widget.root.get();
    TextureCache* cache = root ? root->textureCache() : nullptr;
    if (!cache) return {};
    return cache->get(ImageSource{std::string(path), false}, TextureFilter::Linear, false, 0);
}

// Runs `fn` on the widget's window after the current callback, while `scope` lives.
void postAfterCallback(Widget* widget, WatcherMaster& scope, Func<void()> fn) {
    if (!widget) return;
    if (PhysicalWindow* window = widget->getPhysicalWindow()) window->eventQueue()->post(scope, std::move(fn));
}

}  // namespace

EntityRefList::EntityRefList(EntityRefListParams params)
    : workspace_(params.workspace),
      container_(params.container),
      entries_(std::move(params.entries)),
      excluded_(std::move(params.excluded)),
      onChanged_(std::move(params.onChanged)),
      onAdded_(std::move(params.onAdded)),
      onRemoved_(std::move(params.onRemoved)) {
    if (params.limits) limits_ = *params.limits;
    rebuild();
}

EntityRefList::~EntityRefList() {
    newTagPrompt_.reset();
    renamePopup_.reset();
    for (std::size_t i = EntityRefKindCount; i-- > 0;) selectPopups_[i].reset();
    addMenuHandle_.close();
}

std::optional<EntityRefLimit> EntityRefList::limitFor(EntityRefKind kind) const {
    const auto index = static_cast<std::size_t>(kind);
    return index < EntityRefKindCount ? limits_[index] : std::nullopt;
}

std::size_t EntityRefList::countOf(EntityRefKind kind) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [kind](const EntityRefEntry& e) { return e.kind == kind; }));
}

bool EntityRefList::canAdd() const {
    for (const RefKindRow& row : RefKinds) {
        const std::optional<EntityRefLimit> limit = limitFor(row.kind);
        if (limit && countOf(row.kind) < static_cast<std::size_t>(std::max(limit->max, 0))) return true;
    }
    return false;
}

Optional<std::pair<i64, EntityRefKind>> EntityRefList::entryFromEntityId(const EntityId& id) {
    const exporter3::EntityKind kind = entityIdKind(id);
    for (const RefKindRow& row : RefKinds) {
        if (row.entityKind != kind) continue;
        const i64 value = std::visit([](const auto& typed) { return static_cast<i64>(typed.value); }, id);
        return std::pair{value, row.kind};
    }
    return {};
}

EntityId EntityRefList::entityIdFromEntry(i64 id, EntityRefKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    if (index >= EntityRefKindCount) unreachable();
    return entityIdFromKind(RefKinds[index].entityKind, static_cast<long>(id));
}

std::string EntityRefList::rowText(const EntityRefEntry& entry) const {
    if (!workspace_) return {};
    const std::optional<RefLook> look = lookUp(*workspace_, entry);
    if (!look) return {};
    if (entry.name.empty()) return look->name;
    return fmt::format("{}: \u00a7#FFE000;{}", look->name, entry.name);
}

void EntityRefList::rebuild() {
    if (!container_) return;
    for (const Shared<Widget>& child : container_->children) child->scheduleRemoval();
    ItemListParams params;
    params.list = container_;
    params.count = entries_.size();
    params.rowHeight = 24.0f;
    params.iconScale = 0.7f;
    params.clearFirst = true;
    params.direction = 0;
    params.getItem = [this](std::size_t index, Shared<Button>& button) {
        ItemListEntry item;
        if (index >= entries_.size()) return item;
        button->setOnClick(watcherMaster_, [this, index] { renameEntry(index); });
        if (!workspace_) return item;
        const std::optional<RefLook> look = lookUp(*workspace_, entries_[index]);
        if (!look) return item;
        item.text = rowText(entries_[index]);
        item.icon = refIcon(*button, look->icon);
        item.iconColor = look->tint;
        return item;
    };
    params.onRemove = [this](std::size_t index) { removeEntry(index); };
    if (canAdd()) params.onAdd = [this] { onAddClicked(); };
    buildItemList(watcherMaster_, params);
}

std::size_t EntityRefList::pickableCountOf(EntityRefKind kind) const {
    if (!workspace_) return 0;
    std::vector<i64> ids;
    const auto collect = [&ids](const auto& typed) {
        for (const auto& id : typed) ids.push_back(static_cast<i64>(id.value));
    };
    switch (kind) {
        case EntityRefKind::tag: collect(workspace::tagListIds(*workspace_)); break;
        case EntityRefKind::tagGroup: collect(workspace::tagGroupListIds(*workspace_, TagGroupVariant::normal)); break;
        case EntityRefKind::player: collect(workspace::playerListIds(*workspace_)); break;
        case EntityRefKind::team: collect(workspace::teamListIds(*workspace_)); break;
        case EntityRefKind::label: collect(workspace::labelListIds(*workspace_)); break;
    }
    return static_cast<std::size_t>(std::count_if(ids.begin(), ids.end(), [&](i64 id) {
        const bool excluded = std::find(excluded_.begin(), excluded_.end(), std::pair{id, kind}) != excluded_.end();
        const bool listed = std::any_of(entries_.begin(), entries_.end(),
                                        [&](const EntityRefEntry& e) { return e.id == id && e.kind == kind; });
        return !excluded && !listed;
    }));
}

void EntityRefList::onAddClicked() {
    // The kinds with room left and at least one entity that could still be picked.
    std::vector<EntityRefKind> offered;
    bool tagsAllowed = false;
    for (const RefKindRow& row : RefKinds) {
        const std::optional<EntityRefLimit> limit = limitFor(row.kind);
        if (!limit || countOf(row.kind) >= static_cast<std::size_t>(std::max(limit->max, 0))) continue;
        if (row.kind == EntityRefKind::tag) tagsAllowed = true;
        if (pickableCountOf(row.kind) > 0) offered.push_back(row.kind);
    }
    if (!container_) return;
    if (offered.size() == 1) {
        openSelectPopup(offered.front());
        return;
    }
    addMenuHandle_.close();
    ContextMenu::Params menuParams;
    if (Root* root = container_->root.get()) menuParams.position = root->getMousePos();
    Shared<ContextMenu> menu = ContextMenu::create(addMenuHandle_, *container_, menuParams);
    if (offered.empty()) {
        // Nothing in the workspace to pick yet: the menu says so, and offers to make a tag.
        log::write(log::Debug, "Add menu: nothing to add yet");
        menu->addTitle({.text = "NOTHING_TO_ADD", .isTranslation = true, .iconPath = "icons/info.webp"});
        if (tagsAllowed) {
            ContextMenu::ItemStyle style;
            style.icon = refIcon(*container_, "icons/plus_white.webp");
            menu->addButton(NewTagMenuId, "NEW_TAG", true, std::move(style));
        }
    }
    for (const EntityRefKind kind : offered) {
        const RefKindRow& row = RefKinds[static_cast<std::size_t>(kind)];
        ContextMenu::ItemStyle style;
        style.icon = refIcon(*container_, row.menuIcon);
        menu->addButton(static_cast<u32>(kind) + 1, row.menuKey, true, std::move(style));
    }
    menu->setOnSubmit(watcherMaster_, [this](u32 id) {
        if (id == NewTagMenuId) {
            openNewTagPrompt();
            return;
        }
        if (id == 0 || id > RefKinds.size()) return;
        openSelectPopup(RefKinds[id - 1].kind);
    });
}

void EntityRefList::openNewTagPrompt() {
    if (!container_ || !workspace_) return;
    newTagPrompt_.reset();
    dialogs::PopupEditBox::Params params;
    params.maxLength = RefNameMaxLength;
    params.title = "ENTER_NAME";
    params.text = translatedText(*container_, "NEW_TAG");
    params.onCancel = [this, watcher = watcherMaster_.makeWatcher()] {
        if (!watcher->isValid()) return;
        postAfterCallback(container_, watcherMaster_, [this] { newTagPrompt_.reset(); });
    };
    newTagPrompt_ = std::make_unique<dialogs::PopupEditBox>(*container_, std::move(params));
    newTagPrompt_->setOnSubmit(watcherMaster_, [this](std::string_view text) {
        // Made as the Tags panel's "+" makes it; the lists of tags learn of it from the workspace.
        if (!text.empty() && workspace_) entity_list::createNamedEntity(*workspace_, exporter3::EntityKind::Tag, text);
        postAfterCallback(container_, watcherMaster_, [this] { newTagPrompt_.reset(); });
    });
}

void EntityRefList::openSelectPopup(EntityRefKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    if (index >= EntityRefKindCount || !container_ || !workspace_) return;
    selectPopups_[index].reset();
    EntitySelectParams params;
    params.workspace = workspace_;
    params.kind = RefKinds[index].entityKind;
    params.pickOnly = true;
    params.onPickMany = [this, kind](const std::vector<EntityId>& chosen) {
        std::vector<i64> ids;
        for (const EntityId& id : chosen) {
            if (auto entry = entryFromEntityId(id); entry && entry->second == kind) ids.push_back(entry->first);
        }
        addIds(kind, ids);
    };
    params.onClose = [this, index, watcher = watcherMaster_.makeWatcher()] {
        if (!watcher->isValid()) return;
        // Not inside the popup's own callback: it goes after the call has returned.
        postAfterCallback(container_, watcherMaster_, [this, index] { selectPopups_[index].reset(); });
    };
    selectPopups_[index] = showSelectEntityPopup(*container_, std::move(params));
}

void EntityRefList::addIds(EntityRefKind kind, const std::vector<i64>& ids) {
    const std::optional<EntityRefLimit> limit = limitFor(kind);
    std::vector<EntityRefEntry> added;
    for (i64 id : ids) {
        if (std::find(excluded_.begin(), excluded_.end(), std::pair{id, kind}) != excluded_.end()) continue;
        if (!limit || countOf(kind) >= static_cast<std::size_t>(std::max(limit->max, 0))) continue;
        const bool listed = std::any_of(entries_.begin(), entries_.end(),
                                        [&](const EntityRefEntry& e) { return e.id == id && e.kind == kind; });
        if (listed) continue;
        entries_.push_back({id, kind, {}});
        added.push_back(entries_.back());
    }
    if (added.empty()) return;
    if (onAdded_)
        for (const EntityRefEntry& entry : added) onAdded_(entry);
    if (onChanged_) onChanged_(entries_);
    rebuild();
}

void EntityRefList::removeEntry(std::size_t index) {
    if (index >= entries_.size()) return;
    if (onRemoved_) onRemoved_(entries_[index]);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    if (onChanged_) onChanged_(entries_);
    rebuild();
}

void EntityRefList::renameEntry(std::size_t index) {
    if (index >= entries_.size() || !container_) return;
    const std::optional<EntityRefLimit> limit = limitFor(entries_[index].kind);
    if (!limit || !limit->nameEditable) return;
    renamePopup_.reset();
    dialogs::PopupEditBox::Params params;
    params.maxLength = RefNameMaxLength;
    params.title = "ENTER_NAME";
    params.text = entries_[index].name;
    params.onCancel = [this, watcher = watcherMaster_.makeWatcher()] {
        if (!watcher->isValid()) return;
        postAfterCallback(container_, watcherMaster_, [this] { renamePopup_.reset(); });
    };
    renamePopup_ = std::make_unique<dialogs::PopupEditBox>(*container_, std::move(params));
    renamePopup_->setOnSubmit(watcherMaster_, [this, index](std::string_view text) {
        setEntryName(index, text);
        postAfterCallback(container_, watcherMaster_, [this] { renamePopup_.reset(); });
    });
}

void EntityRefList::setEntryName(std::size_t index, std::string_view name) {
    if (index >= entries_.size()) return;
    entries_[index].name = std::string(name);
    if (onRemoved_) onRemoved_(entries_[index]);
    if (onAdded_) onAdded_(entries_[index]);
    if (onChanged_) onChanged_(entries_);
    rebuild();
}

SelectEntityPopup* EntityRefList::selectPopup(EntityRefKind kind) const {
    const auto index = static_cast<std::size_t>(kind);
    return index < EntityRefKindCount ? selectPopups_[index].get() : nullptr;
}

}  // namespace gui
