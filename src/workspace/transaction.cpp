#include "workspace/transaction.h"

#include <atomic>

#include <SQLiteCpp/Database.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include "util/log.h"
#include "workspace/sql.h"
#include "workspace/workspace.h"

namespace workspace {

Transaction::Transaction(Workspace& workspace)
    : workspace_(&workspace), signalMark_(workspace.beginEntitySignalHold()) {}

Transaction::~Transaction() {
    if (!workspace_) return;
    log::write(log::Warn, "Transaction released without commit, rolling back");
    try {
        rollback();
    } catch (const std::exception& e) {
        log::write(log::Error, "Rollback failed: {}", e.what());
    }
}

void Transaction::commit() {
    if (!workspace_) return;
    Workspace* ws = std::exchange(workspace_, nullptr);
    try {
        ws->commit();
    } catch (...) {
        ws->endEntitySignalHold(signalMark_, false);
        throw;
    }
    ws->endEntitySignalHold(signalMark_, true);
}

void Transaction::rollback() {
    if (!workspace_) return;
    Workspace* ws = std::exchange(workspace_, nullptr);
    ws->endEntitySignalHold(signalMark_, false);
    ws->rollback();
}

Shared<Transaction> beginTransaction(Workspace& workspace) {
    workspace.assertThread();
    execSql(workspace.database(), "BEGIN");
    return std::make_shared<Transaction>(workspace);
}

ReadTransaction::ReadTransaction(Workspace& workspace) {
    workspace.assertThread();
    if (!sqlite3_get_autocommit(workspace.database().getHandle())) return;
    execSql(workspace.database(), "BEGIN");
    workspace_ = &workspace;
}

ReadTransaction::~ReadTransaction() {
    if (!workspace_) return;
    try {
        workspace_->commit();
    } catch (const std::exception& e) {
        log::write(log::Error, "Ending a read transaction failed: {}", e.what());
        try {
            workspace_->rollback();
        } catch (const std::exception& again) {
            log::write(log::Error, "Rollback failed: {}", again.what());
        }
    }
}

namespace {
std::atomic<u64> g_nextSavepoint{0};
}

AtomicScope::AtomicScope(Workspace& workspace)
    : workspace_(&workspace), name_(fmt::format("workspace_scope_{}", g_nextSavepoint.fetch_add(1))) {
    workspace.assertThread();
    execSql(workspace.database(), fmt::format("SAVEPOINT {}", name_).c_str());
    signalMark_ = workspace.beginEntitySignalHold();
}

AtomicScope::~AtomicScope() {
    if (!workspace_) return;
    workspace_->endEntitySignalHold(signalMark_, false);
    try {
        execSql(workspace_->database(), fmt::format("ROLLBACK TO {}", name_).c_str());
        execSql(workspace_->database(), fmt::format("RELEASE {}", name_).c_str());
    } catch (const std::exception& e) {
        log::write(log::Error, "Rollback to savepoint {} failed: {}", name_, e.what());
    }
}

void AtomicScope::release() {
    if (!workspace_) return;
    Workspace* ws = std::exchange(workspace_, nullptr);
    try {
        execSql(ws->database(), fmt::format("RELEASE {}", name_).c_str());
    } catch (...) {
        ws->endEntitySignalHold(signalMark_, false);
        throw;
    }
    ws->endEntitySignalHold(signalMark_, true);
}

}  // namespace workspace
