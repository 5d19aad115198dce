#include "workspace/migration_chain.h"

#include "util/co/coro.h"
#include "util/error.h"
#include "util/log.h"
#include "workspace/schema.h"
#include "workspace/sql.h"
#include "workspace/transaction.h"
#include "workspace/workspace.h"

namespace workspace {

std::vector<MigrationStep> standardMigrationSteps() {
    using Member = co::Task<void> (Workspace::*)();
    struct Entry {
        i32 threshold;
        i32 target;
        Member member;  // nullptr: not part of this build yet
    };
    static constexpr Entry kSteps[] = {
        {12, 13, &Workspace::migrateToVersion13}, {18, 19, &Workspace::migrateToVersion19},
        {19, 20, &Workspace::migrateToVersion20}, {20, 21, &Workspace::migrateToVersion21},
        {23, 24, &Workspace::migrateToVersion24}, {24, 25, &Workspace::migrateToVersion25},
        {26, 27, &Workspace::migrateToVersion27}, {27, 28, &Workspace::migrateToVersion28},
        {28, 29, &Workspace::migrateToVersion29}, {29, 30, &Workspace::migrateToVersion30},
        {30, 31, &Workspace::migrateToVersion31},                        {31, 32, &Workspace::migrateToVersion32},
        {33, 34, &Workspace::migrateToVersion34},                        {35, 36, &Workspace::migrateToVersion36},
        {36, 37, &Workspace::migrateToVersion37}, {37, 38, &Workspace::migrateToVersion38},
        {38, 39, &Workspace::migrateToVersion39},                        {39, 40, &Workspace::migrateToVersion40},
        {40, 41, &Workspace::migrateToVersion41},                        {41, 42, &Workspace::migrateToVersion42},
    };
    std::vector<MigrationStep> steps;
    for (const Entry& entry : kSteps) {
        MigrationStep step{entry.threshold, entry.target, {}};
        if (entry.member) step.run = [member = entry.member](Workspace& ws) { return (ws.*member)(); };
        steps.push_back(std::move(step));
    }
    return steps;
}

}  // namespace workspace

co::Task<void> Workspace::runMigrationChain(i32 version) {
    // The whole chain and the new version commit together: a failure leaves the file exactly as
    // it was, so the next opening can start the chain again.
    if (!migrationSteps_) overrideMigrationSteps(workspace::standardMigrationSteps());
    // A step missing from this build would fail halfway; refuse before the first statement.
    for (const workspace::MigrationStep& step : *migrationSteps_)
        if (version <= step.threshold && !step.run)
            throwErrorText("The update to version {} is not available in this build", step.target);
    Shared<workspace::Transaction> transaction = workspace::beginTransaction(*this);
    try {
        // Files below 27 keep their tag-group members in tag_groups_entry; the step to 27 moves
        // them into tag_groups_entries by entry_id and the steps to 30 and 40 reshape that table,
        // so it has to start in its version-27 layout, not in the current one the pass below
        // would create.
        if (version < 27) {
            workspace::execSql(database(),
                               "CREATE TABLE IF NOT EXISTS tag_groups_entries(id INTEGER,tag_group_id INTEGER,"
                               "entry_type TEXT,entry_id INTEGER,PRIMARY KEY(id AUTOINCREMENT))");
        }
        co_await createTables(workspace::CreateTableMode::TablesOnly);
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
