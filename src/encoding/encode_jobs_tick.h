#pragma once
// The program frame's share of the render jobs: the first jobs of the workspace's list, up to
// the slot limit, draw frames within one shared time budget; the others wait.

#include <vector>

#include "encoding/encode_job.h"

class Workspace;

namespace encoding {

// Ticks the workspace's render jobs in list order within `budgetMs` (30 ms a frame). Jobs at or
// beyond `slotLimit` are marked waiting. Failed jobs are removed from the list and returned, so
// that the caller reports them.
std::vector<Shared<EncodeJob>> tickEncodeJobs(Workspace& workspace, int slotLimit, u64 budgetMs = 30);

// The automatic slot limit of this machine, computed and logged once per process.
int automaticEncodeSlotLimit();

}  // namespace encoding
