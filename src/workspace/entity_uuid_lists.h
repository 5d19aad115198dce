#pragma once
// Id lists turned into uuid lists of the same length and order, as the statistics, the tagging
// editor and the tagging import and export need them: the row's uuid, or the nil uuid for an id
// without a row. Each takes the open Workspace& first and runs on its thread.

#include <vector>

#include "util/uuid.h"
#include "workspace/entity_ids.h"

class Workspace;

namespace workspace {

std::vector<Uuid> tagUuidsFromIds(Workspace& workspace, const std::vector<TagID>& ids);
std::vector<Uuid> playerUuidsFromIds(Workspace& workspace, const std::vector<PlayerID>& ids);
std::vector<Uuid> teamUuidsFromIds(Workspace& workspace, const std::vector<TeamID>& ids);
std::vector<Uuid> labelUuidsFromIds(Workspace& workspace, const std::vector<LabelID>& ids);

}  // namespace workspace
