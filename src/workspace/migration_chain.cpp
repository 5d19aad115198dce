#include "workspace/migration_chain.h"

#include "util/co/coro.h"
#include "util/error.h"
#include "util/log.h"
#include "workspace/schema.h"
#include "workspace/transaction.h"
#include "workspace/workspace.h"

namespace workspace {

std::vector<MigrationStep> standardMigrationSteps() {
    static constexpr std::pair<i32, i32> kThresholds[] = {
        {12, 13}, {18, 19}, {19, 20}, {20, 21}, {23, 24}, {24, 25}, {26, 27}, {27, 28}, {28, 29}, {29, 30},
        {30, 31}, {31, 32}, {33, 34}, {35, 36}, {36, 37}, {37, 38}, {38, 39}, {39, 40}, {40, 41}, {41, 42},
    };
    std::vector<MigrationStep> steps;
    for (auto [threshold, target] : kThresholds) steps.push_back(MigrationStep{threshold, target, {}});
    return steps;
}

}  // namespace workspace

co::Task<void> Workspace::runMigrationChain(i32 version) {
    // The whole chain and the new version commit together: a failure leaves the file exactly as
    // it was, so the next opening can start the chain again.
    Shared<workspace::Transaction> transaction = workspace::beginTransaction(*this);
    try {
        co_await createTables(workspace::CreateTableMode::TablesOnly);
        if (!migrationSteps_) overrideMigrationSteps(workspace::standardMigrationSteps());
        for (workspace::MigrationStep& step : *migrationSteps_) {
            if (version > step.threshold) continue;
            log::write(log::Warn, "Migrating database to version {}", step.target);
            if (!step.run) throwErrorText("The update to version {} is not available in this build", step.target);
            co_await step.run(*this);
        }
        setUserVersion(workspace::kCurrentSchemaVersion);
        transaction->commit();
    } catch (...) {
        // The version written inside the transaction is gone with it.
        cachedUserVersion_.reset();
        throw;
    }
}
