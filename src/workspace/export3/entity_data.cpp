#include "workspace/export3/entity_data.h"

#include <array>

namespace exporter3 {

namespace {

struct Alternative {
    std::string_view name;
    EntityKind kind;
};

constexpr std::array<Alternative, std::variant_size_v<EntityData::Records>> kAlternatives = {{
    {"coding_board", EntityKind::CodingBoard},
    {"label", EntityKind::Label},
    {"match", EntityKind::Match},
    {"player", EntityKind::Player},
    {"tag", EntityKind::Tag},
    {"tag_group", EntityKind::TagGroup},
    {"team", EntityKind::Team},
    {"shortcut", EntityKind::Shortcut},
    {"tagging", EntityKind::Tagging},
}};

}  // namespace

std::size_t EntityData::index() const {
    if (records_.valueless_by_exception()) throw std::bad_variant_access();
    return records_.index();
}

EntityKind EntityData::kind() const { return kAlternatives[index()].kind; }

std::string_view EntityData::kindName(std::size_t index) {
    return index < kAlternatives.size() ? kAlternatives[index].name : std::string_view();
}

const db::EntityData* EntityData::record() const {
    index();
    return std::visit(
        [](const auto& held) -> const db::EntityData* {
            if constexpr (std::is_base_of_v<db::EntityData, std::decay_t<decltype(held)>>) {
                return &held;
            } else {
                return nullptr;
            }
        },
        records_);
}

Optional<EntityUuid> EntityData::entityUuid() const {
    const Optional<Uuid> own = uuid();
    if (!own) return std::nullopt;
    return EntityUuid(kind(), *own);
}

Optional<Uuid> EntityData::uuid() const {
    const db::EntityData* held = record();
    return held ? held->getUuid() : std::nullopt;
}

DependencyList EntityData::dependencies() const {
    DependencyList list;
    if (const db::EntityData* held = record()) held->collectDependencies(list);
    return list;
}

}  // namespace exporter3
