#include "cards/entity_edit/entity_record.h"

namespace entity_edit {

namespace {

template <class Data, class Id, class Get>
EntityRecord loadRow(Workspace& workspace, Id id, Get get) {
    Data data;
    if (!get(workspace, id, data)) return std::monostate{};
    return data;
}

template <class T>
concept HasColor = requires(T t) {
    t.color = workspace::ColorRgb{};
};

template <class T>
concept HasName = requires(T t) {
    t.name = std::string();
};

template <class T>
concept HasDescription = requires(T t) {
    t.description = std::string();
};

template <class T>
concept HasShortcut = requires(T t) {
    t.shortcut_uuid = Uuid{};
};

}  // namespace

EntityRecord entityRecordLoad(Workspace& workspace, const EntityId& id) {
    namespace idx = entity_id_index;
    switch (id.index()) {
        case idx::Tag: return loadRow<db::TagData>(workspace, std::get<idx::Tag>(id), workspace::tagGet);
        case idx::TagGroup:
            return loadRow<db::TagGroupData>(workspace, std::get<idx::TagGroup>(id), workspace::tagGroupGet);
        case idx::Kit: return loadRow<db::TagGroupData>(workspace, std::get<idx::Kit>(id), workspace::tagGroupGet);
        case idx::Label: return loadRow<db::LabelData>(workspace, std::get<idx::Label>(id), workspace::labelGet);
        case idx::Player: return loadRow<db::PlayerData>(workspace, std::get<idx::Player>(id), workspace::playerGet);
        case idx::Team: return loadRow<db::TeamData>(workspace, std::get<idx::Team>(id), workspace::teamGet);
        case idx::Match: return loadRow<db::MatchData>(workspace, std::get<idx::Match>(id), workspace::matchGet);
        default: return std::monostate{};
    }
}

bool entityRecordSave(Workspace& workspace, EntityRecord& record) {
    return std::visit(
        [&](auto& data) -> bool {
            using T = std::decay_t<decltype(data)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return false;
            } else if constexpr (std::is_same_v<T, db::TagData>) {
                return workspace::tagSave(workspace, data);
            } else if constexpr (std::is_same_v<T, db::TagGroupData>) {
                return workspace::tagGroupSave(workspace, data);
            } else if constexpr (std::is_same_v<T, db::LabelData>) {
                return workspace::labelSave(workspace, data);
            } else if constexpr (std::is_same_v<T, db::PlayerData>) {
                return workspace::playerSave(workspace, data);
            } else if constexpr (std::is_same_v<T, db::TeamData>) {
                return workspace::teamSave(workspace, data);
            } else {
                workspace::matchSave(workspace, data);
                return true;
            }
        },
        record);
}

bool entityRecordFound(const EntityRecord& record) { return !std::holds_alternative<std::monostate>(record); }

Optional<workspace::ColorRgb> entityRecordColor(const EntityRecord& record) {
    return std::visit(
        [](const auto& data) -> Optional<workspace::ColorRgb> {
            if constexpr (HasColor<std::decay_t<decltype(data)>>)
                return data.color;
            else
                return {};
        },
        record);
}

bool entityRecordSetColor(EntityRecord& record, const workspace::ColorRgb& color) {
    return std::visit(
        [&](auto& data) -> bool {
            if constexpr (HasColor<std::decay_t<decltype(data)>>) {
                data.color = color;
                return true;
            } else {
                return false;
            }
        },
        record);
}

bool entityRecordSetName(EntityRecord& record, std::string name) {
    return std::visit(
        [&](auto& data) -> bool {
            if constexpr (HasName<std::decay_t<decltype(data)>>) {
                data.name = std::move(name);
                return true;
            } else {
                return false;
            }
        },
        record);
}

bool entityRecordSetDescription(EntityRecord& record, std::string description) {
    return std::visit(
        [&](auto& data) -> bool {
            if constexpr (HasDescription<std::decay_t<decltype(data)>>) {
                data.description = std::move(description);
                return true;
            } else {
                return false;
            }
        },
        record);
}

Uuid entityRecordShortcutUuid(const EntityRecord& record) {
    return std::visit(
        [](const auto& data) -> Uuid {
            if constexpr (HasShortcut<std::decay_t<decltype(data)>>)
                return data.shortcut_uuid;
            else
                return Uuid{};
        },
        record);
}

bool entityRecordSetShortcutUuid(EntityRecord& record, const Uuid& uuid) {
    return std::visit(
        [&](auto& data) -> bool {
            if constexpr (HasShortcut<std::decay_t<decltype(data)>>) {
                data.shortcut_uuid = uuid;
                return true;
            } else {
                return false;
            }
        },
        record);
}

}  // namespace entity_edit
