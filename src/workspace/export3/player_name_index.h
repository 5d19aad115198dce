#pragma once
// The players of a workspace by trimmed name, for imports that match many incoming players by
// name in one transaction: one scan of the table instead of one per record. It answers as
// workspace::playerFindByName does (first row in table order) as long as every player added
// meanwhile is told to it.

#include <string>
#include <string_view>
#include <unordered_map>

#include "util/optional.h"
#include "workspace/entity_ids.h"

class Workspace;

class PlayerNameIndex {
public:
    explicit PlayerNameIndex(Workspace& workspace);

    Optional<PlayerID> find(std::string_view name) const;
    // A player stored after the scan; the earlier row of an equal name stays the match.
    void add(std::string_view name, PlayerID id);

private:
    std::unordered_map<std::string, PlayerID> firstByName_;
};
