#include "cards/entity_list/entity_cache.h"

#include <unordered_map>
#include <variant>

#include "cards/entity_list/entity_cache_store.h"
#include "cards/entity_list/entity_cache_texts.h"
#include "workspace/avatars.h"
#include "workspace/entity_cleanup.h"
#include "workspace/workspace.h"

namespace {

// The uuid's two 64-bit halves exclusive-or'ed, plus the kind, so that a kit and a tag group of
// one row land apart.
struct EntityUuidHash {
    std::size_t operator()(const exporter3::EntityUuid& uuid) const noexcept {
        return std::hash<Uuid>{}(uuid.uuid()) + static_cast<std::size_t>(uuid.kind());
    }
};

template <class Id, class F>
Optional<EntityId> resolveUuid(F&& idFromUuid, Workspace& workspace, const Uuid& uuid, exporter3::EntityKind kind) {
    auto found = idFromUuid(workspace, uuid);
    if (!found) return {};
    return entityIdFromKind(kind, Id(*found).value);
}

}  // namespace

struct EntityCache::P {
    explicit P(Workspace& ws)
        : workspace(ws),
          codingBoards(ws, ws.codingBoardsChanged),
          comments(ws, ws.commentsChanged),
          labels(ws, ws.labelsChanged),
          matches(ws, ws.matchesChanged),
          players(ws, ws.playersChanged),
          tags(ws, ws.tagsChanged),
          tagGroups(ws, ws.tagGroupsChanged),
          teams(ws, ws.teamsChanged),
          reports(ws, ws.reportsChanged),
          taggings(ws, ws.taggingsChanged),
          shortcuts(ws, ws.shortcutsChanged) {}

    Workspace& workspace;
    Store<CodingBoardID> codingBoards;
    Store<CommentID> comments;
    Store<LabelID> labels;
    Store<MatchID> matches;
    Store<PlayerID> players;
    Store<TagID> tags;
    Store<TagGroupID> tagGroups;
    Store<TeamID> teams;
    Store<ReportID> reports;
    Store<TaggingID> taggings;
    Store<ShortcutID> shortcuts;
    std::unordered_map<Uuid, std::string> shortcutTexts;
    std::unordered_map<exporter3::EntityUuid, EntityId, EntityUuidHash> uuidToId;
    // Declared last, destroyed first: the shortcut-text subscription ends before the maps go.
    WatcherMaster shortcutWatchers;

    void dropShortcutText(ShortcutID id, EntityChange change) {
        if (change != EntityChange::changed && change != EntityChange::removed) return;
        // The workspace announces a removal before the DELETE, so the uuid is still there.
        if (auto uuid = workspace::shortcutUuidFromId(workspace, id)) shortcutTexts.erase(*uuid);
    }

    // The store of an id type; kits and tag groups are both TagGroupID and share one.
    template <class Id>
    Store<Id>& store() {
        if constexpr (std::is_same_v<Id, CodingBoardID>)
            return codingBoards;
        else if constexpr (std::is_same_v<Id, CommentID>)
            return comments;
        else if constexpr (std::is_same_v<Id, LabelID>)
            return labels;
        else if constexpr (std::is_same_v<Id, MatchID>)
            return matches;
        else if constexpr (std::is_same_v<Id, PlayerID>)
            return players;
        else if constexpr (std::is_same_v<Id, TagID>)
            return tags;
        else if constexpr (std::is_same_v<Id, TagGroupID>)
            return tagGroups;
        else if constexpr (std::is_same_v<Id, TeamID>)
            return teams;
        else if constexpr (std::is_same_v<Id, ReportID>)
            return reports;
        else if constexpr (std::is_same_v<Id, TaggingID>)
            return taggings;
        else
            return shortcuts;
    }
};

EntityCache EntityCache::create(Workspace& workspace) {
    auto p = std::make_unique<P>(workspace);
    P* raw = p.get();
    EntityCache cache(std::move(p));
    // The second subscription to the shortcuts signal, after the shortcuts store's own.
    workspace.shortcutsChanged.subscribe(
        raw->shortcutWatchers,
        [raw](const ShortcutID& id, const EntityChange& change) { raw->dropShortcutText(id, change); });
    return cache;
}

EntityCache::EntityCache(uniqptr<P> p) : p_(std::move(p)) {}
EntityCache::EntityCache(EntityCache&& other) noexcept = default;
EntityCache& EntityCache::operator=(EntityCache&& other) noexcept = default;
EntityCache::~EntityCache() = default;

Workspace& EntityCache::workspace() const { return p_->workspace; }

void EntityCache::dropShortcutText(ShortcutID id, EntityChange change) {
    if (p_) p_->dropShortcutText(id, change);
}

Optional<EntityId> EntityCache::find(const exporter3::EntityUuid& uuid) {
    if (!p_) return {};
    if (auto it = p_->uuidToId.find(uuid); it != p_->uuidToId.end()) return it->second;
    using exporter3::EntityKind;
    Workspace& ws = p_->workspace;
    const Uuid& raw = uuid.uuid();
    Optional<EntityId> found;
    switch (uuid.kind()) {
        case EntityKind::CodingBoard:
            found = resolveUuid<CodingBoardID>(workspace::codingBoardIdFromUuid, ws, raw, EntityKind::CodingBoard);
            break;
        case EntityKind::Comment:
            found = resolveUuid<CommentID>(workspace::commentIdFromUuid, ws, raw, EntityKind::Comment);
            break;
        // A kit is a tag-group row: its uuid resolves to the tag-group id of that row.
        case EntityKind::Kit:
        case EntityKind::TagGroup:
            found = resolveUuid<TagGroupID>(workspace::tagGroupIdFromUuid, ws, raw, EntityKind::TagGroup);
            break;
        case EntityKind::Label:
            found = resolveUuid<LabelID>(workspace::labelIdFromUuid, ws, raw, EntityKind::Label);
            break;
        case EntityKind::Player:
            found = resolveUuid<PlayerID>(workspace::playerIdFromUuid, ws, raw, EntityKind::Player);
            break;
        case EntityKind::Report:
            found = resolveUuid<ReportID>(workspace::reportIdFromUuid, ws, raw, EntityKind::Report);
            break;
        case EntityKind::Tagging:
            found = resolveUuid<TaggingID>(workspace::taggingIdFromUuid, ws, raw, EntityKind::Tagging);
            break;
        case EntityKind::Tag: found = resolveUuid<TagID>(workspace::tagIdFromUuid, ws, raw, EntityKind::Tag); break;
        case EntityKind::Team: found = resolveUuid<TeamID>(workspace::teamIdFromUuid, ws, raw, EntityKind::Team); break;
        case EntityKind::Shortcut:
            found = resolveUuid<ShortcutID>(workspace::shortcutIdFromUuid, ws, raw, EntityKind::Shortcut);
            break;
        case EntityKind::Match: break;
    }
    if (found) p_->uuidToId.emplace(uuid, *found);
    return found;
}

const void* EntityCache::lookup(const EntityId& id) {
    if (!p_) return nullptr;
    return std::visit([this]<class Id>(const Id& typed) -> const void* { return p_->store<Id>().get(typed); }, id);
}

Optional<std::string> EntityCache::name(const EntityId& id) {
    if (!p_) return {};
    return std::visit([this]<class Id>(const Id& typed) { return p_->store<Id>().name(typed); }, id);
}

Optional<Uuid> EntityCache::plainUuidOf(const EntityId& id) {
    if (!p_) return {};
    return std::visit([this]<class Id>(const Id& typed) { return p_->store<Id>().uuid(typed); }, id);
}

Optional<exporter3::EntityUuid> EntityCache::uuidOf(const EntityId& id) {
    const exporter3::EntityKind kind = entityIdKind(id);
    if (kind == exporter3::EntityKind::Match) return {};
    Optional<Uuid> uuid = plainUuidOf(id);
    if (!uuid) return {};
    return exporter3::EntityUuid(kind, *uuid);
}

std::string_view EntityCache::icon(const EntityId& id) {
    if (const TagID* tag = std::get_if<entity_id_index::Tag>(&id)) {
        const db::TagData* record = p_ ? p_->tags.get(*tag) : nullptr;
        return record && record->cm ? "icons/tag_continuous_square.webp" : "icons/tag_square.webp";
    }
    return exporter3::kindIcon(entityIdKind(id));
}

Optional<std::string> EntityCache::description(const EntityId& id) {
    if (!p_) return {};
    if (const TagID* tag = std::get_if<entity_id_index::Tag>(&id)) {
        if (const db::TagData* record = p_->tags.get(*tag)) return record->description;
        return {};
    }
    // Kits are tag-group rows and carry the same description.
    const TagGroupID* group = std::get_if<entity_id_index::TagGroup>(&id);
    if (!group) group = std::get_if<entity_id_index::Kit>(&id);
    if (group) {
        if (const db::TagGroupData* record = p_->tagGroups.get(*group)) return record->description;
    }
    return {};
}

Optional<Vec3f> EntityCache::color(const EntityId& id) {
    if (!p_) return {};
    auto toVec = [](const workspace::ColorRgb& c) { return Vec3f{c[0], c[1], c[2]}; };
    if (const TagID* tag = std::get_if<entity_id_index::Tag>(&id)) {
        if (const db::TagData* record = p_->tags.get(*tag)) return toVec(record->color);
        return {};
    }
    if (const LabelID* label = std::get_if<entity_id_index::Label>(&id)) {
        if (const db::LabelData* record = p_->labels.get(*label)) return toVec(record->color);
        return {};
    }
    const TagGroupID* group = std::get_if<entity_id_index::TagGroup>(&id);
    if (!group) group = std::get_if<entity_id_index::Kit>(&id);
    if (group) {
        if (const db::TagGroupData* record = p_->tagGroups.get(*group)) return toVec(record->color);
    }
    return {};
}

Optional<std::string> EntityCache::shortcutText(const EntityId& id) {
    if (!p_) return {};
    return shortcutTextOfUuid(workspace::shortcutUuidOfEntity(p_->workspace, id));
}

Optional<std::string> EntityCache::shortcutTextOfUuid(const Uuid& uuid) {
    if (!p_ || uuid.isNull()) return {};
    auto it = p_->shortcutTexts.find(uuid);
    if (it == p_->shortcutTexts.end())
        it = p_->shortcutTexts.emplace(uuid, workspace::shortcutTextByUuid(p_->workspace, uuid)).first;
    if (it->second.empty()) return {};
    return it->second;
}

Uuid EntityCache::shortcutUuid(const EntityId& id) {
    if (!p_) return {};
    return workspace::shortcutUuidOfEntity(p_->workspace, id);
}

Optional<Shared<Texture>> EntityCache::avatar(const exporter3::EntityUuid& uuid) {
    if (!p_) return {};
    Shared<Texture> texture;
    if (uuid.kind() == exporter3::EntityKind::Player)
        texture = workspace::playerAvatarGet(p_->workspace, uuid.uuid());
    else if (uuid.kind() == exporter3::EntityKind::Team)
        texture = workspace::teamAvatarGet(p_->workspace, uuid.uuid());
    if (!texture) return {};
    return texture;
}

std::string EntityCache::taggingText(const db::TaggingData& tagging) {
    return entity_cache_texts::taggingText(p_->workspace, tagging);
}

EntityCache::Store<CodingBoardID>& EntityCache::codingBoards() { return p_->codingBoards; }
EntityCache::Store<CommentID>& EntityCache::comments() { return p_->comments; }
EntityCache::Store<LabelID>& EntityCache::labels() { return p_->labels; }
EntityCache::Store<MatchID>& EntityCache::matches() { return p_->matches; }
EntityCache::Store<PlayerID>& EntityCache::players() { return p_->players; }
EntityCache::Store<TagID>& EntityCache::tags() { return p_->tags; }
const db::TagData* EntityCache::reloadTag(TagID tag) { return p_ ? p_->tags.load(tag) : nullptr; }
EntityCache::Store<TagGroupID>& EntityCache::tagGroups() { return p_->tagGroups; }
EntityCache::Store<TeamID>& EntityCache::teams() { return p_->teams; }
EntityCache::Store<ReportID>& EntityCache::reports() { return p_->reports; }
EntityCache::Store<TaggingID>& EntityCache::taggings() { return p_->taggings; }
EntityCache::Store<ShortcutID>& EntityCache::shortcuts() { return p_->shortcuts; }
