#include "workspace/kit_entries.h"

#include <utility>

namespace workspace {

namespace {

bool loadKit(Workspace& workspace, TagGroupID kit, db::TagGroupData& record) {
    return tagGroupGet(workspace, kit, record) && record.variant == TagGroupVariant::kit;
}

}  // namespace

bool moveEntryBefore(std::vector<db::TagGroupEntry>& entries, std::size_t from, std::size_t to) {
    // A slot may lie before any chip; there is none after the last one.
    if (from >= entries.size() || to >= entries.size()) return false;
    if (from < to) {
        for (std::size_t i = from; i + 1 < to; ++i) std::swap(entries[i], entries[i + 1]);
    } else {
        for (std::size_t i = from; i > to; --i) std::swap(entries[i], entries[i - 1]);
    }
    return true;
}

bool addKitEntry(Workspace& workspace, TagGroupID kit, TagGroupEntryType type, const Uuid& uuid) {
    db::TagGroupData record;
    if (!loadKit(workspace, kit, record)) return false;
    record.entries.push_back({type, uuid});
    return tagGroupSave(workspace, record);
}

bool moveKitEntry(Workspace& workspace, TagGroupID kit, std::size_t from, std::size_t to) {
    db::TagGroupData record;
    if (!loadKit(workspace, kit, record)) return false;
    if (!moveEntryBefore(record.entries, from, to)) return false;
    return tagGroupSave(workspace, record);
}

bool removeKitEntry(Workspace& workspace, TagGroupID kit, const Uuid& uuid) {
    db::TagGroupData record;
    if (!loadKit(workspace, kit, record)) return false;
    record.removeEntry(uuid);
    return tagGroupSave(workspace, record);
}

}  // namespace workspace
