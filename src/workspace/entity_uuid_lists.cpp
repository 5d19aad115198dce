#include "workspace/entity_uuid_lists.h"

#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/tags.h"
#include "workspace/teams.h"
#include "workspace/workspace.h"

namespace {

template <class Id, class Lookup>
std::vector<Uuid> uuidListOf(Workspace& workspace, const std::vector<Id>& ids, Lookup lookup) {
    workspace.assertThread();
    std::vector<Uuid> uuids;
    uuids.reserve(ids.size());
    for (const Id& id : ids) uuids.push_back(lookup(workspace, id).value_or(Uuid{}));
    return uuids;
}

}  // namespace

namespace workspace {

std::vector<Uuid> tagUuidsFromIds(Workspace& workspace, const std::vector<TagID>& ids) {
    return uuidListOf(workspace, ids, tagUuidFromId);
}
std::vector<Uuid> playerUuidsFromIds(Workspace& workspace, const std::vector<PlayerID>& ids) {
    return uuidListOf(workspace, ids, playerUuidFromId);
}
std::vector<Uuid> teamUuidsFromIds(Workspace& workspace, const std::vector<TeamID>& ids) {
    return uuidListOf(workspace, ids, teamUuidFromId);
}
std::vector<Uuid> labelUuidsFromIds(Workspace& workspace, const std::vector<LabelID>& ids) {
    return uuidListOf(workspace, ids, labelUuidFromId);
}

}  // namespace workspace
