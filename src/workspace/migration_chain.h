#pragma once
// The update chain from an older schema to the current one: a step runs when the file's
// version, read once before the chain, is at or below its threshold, in the order below.

#include <vector>

#include "util/co/task.h"
#include "util/types.h"
#include "workspace/workspace.h"

namespace workspace {

struct MigrationStep {
    // The step runs when the version found is at most this.
    i32 threshold = 0;
    // The version the step brings the schema to (logged).
    i32 target = 0;
    // Empty while the step is not part of this build: a file that needs it is refused.
    Func<co::Task<void>(Workspace&)> run;
};

// The twenty steps, targets 13, 19, 20, 21, 24, 25, 27, 28, 29, 30, 31, 32, 34, 36, 37, 38, 39,
// 40, 41 and 42.
std::vector<MigrationStep> standardMigrationSteps();

}  // namespace workspace
