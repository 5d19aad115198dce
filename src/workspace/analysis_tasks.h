#pragma once
// The pending cloud analyses of a workspace (table analysis_tasks, keyed by the analysis's uuid),
// so that an analysis survives closing and reopening the workspace. No change signal.

#include <vector>

#include "util/optional.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"

class Workspace;

namespace workspace {

struct AnalysisTaskData {
    MediaID targetMediaId;
    Optional<Uuid> stripUuid;
};

struct AnalysisTaskRow {
    Uuid uuid;
    AnalysisTaskData data;
};

// Stores a new task; a nil strip uuid is stored as none. A nil task uuid is refused (raises): such
// a row could be neither listed nor removed. A uuid already stored raises SQLite's constraint error.
void analysisTaskInsert(Workspace& workspace, const Uuid& uuid, const AnalysisTaskData& data);
// Deletes the task's row when there is one.
void analysisTaskRemove(Workspace& workspace, const Uuid& uuid);
// The task's target media (the strip uuid is not read); empty without a row.
Optional<AnalysisTaskData> analysisTaskGet(Workspace& workspace, const Uuid& uuid);
// Every stored task. A row whose uuid is not 16 bytes, or whose strip uuid is neither NULL nor 16
// bytes, is left out and reported to the workspace's soft assertions.
std::vector<AnalysisTaskRow> analysisTaskList(Workspace& workspace);

}  // namespace workspace
