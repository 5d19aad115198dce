#pragma once
// The resolvers that document readers get for the row ids of older documents: the ids of this
// workspace as they are, or, when importing a tagging file, the file's ids mapped first onto the
// rows that the import found or created for them.
//
//   exporter3::WorkspaceUuidResolver resolver(ws);
//   tagging.readJSON(object, resolver);

#include <unordered_map>

#include "util/types.h"
#include "workspace/export3/uuid_resolver.h"

class Workspace;

namespace exporter3 {

// uuidFromId on the workspace.
class WorkspaceUuidResolver final : public UuidResolver {
public:
    explicit WorkspaceUuidResolver(Workspace& workspace) : workspace_(workspace) {}
    Optional<EntityUuid> resolve(const EntityId& id) const override;

private:
    Workspace& workspace_;
};

// Old row id to new row id of one kind.
using IdMap = std::unordered_map<i64, i64>;

// A label, player, tag or team id is mapped first and then looked up; an id without an entry,
// and every other kind, gives none. The maps stay the creator's and must outlive the resolver.
class RemappedUuidResolver final : public UuidResolver {
public:
    RemappedUuidResolver(Workspace& workspace, const IdMap& tags, const IdMap& players, const IdMap& labels,
                         const IdMap& teams)
        : workspace_(workspace), tags_(&tags), players_(&players), labels_(&labels), teams_(&teams) {}
    Optional<EntityUuid> resolve(const EntityId& id) const override;

private:
    Workspace& workspace_;
    const IdMap* tags_;
    const IdMap* players_;
    const IdMap* labels_;
    const IdMap* teams_;
};

}  // namespace exporter3
