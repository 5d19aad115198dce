#pragma once
// Explicit transactions on a workspace's connection.
//
// A Transaction runs "BEGIN" and ends with commit() or rollback(); one released while still
// attached rolls back, so an exception or an early return never persists half of a batch.
// AtomicScope groups the statements of one operation through a savepoint, so it works both on
// its own and inside a caller's transaction.
// While either is open the workspace holds its entity change signals: they go out when the
// outermost one commits, and those of undone rows are dropped (Workspace::notifyEntityChange).

#include <string>

#include "util/types.h"

class Workspace;

namespace workspace {

class Transaction {
public:
    // Use beginTransaction.
    explicit Transaction(Workspace& workspace);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // Rolls back when still attached; a failure is logged, never raised.
    ~Transaction();

    // "COMMIT" when still attached, then detaches.
    void commit();
    // "ROLLBACK" when still attached, then detaches.
    void rollback();
    bool isAttached() const { return workspace_ != nullptr; }

private:
    Workspace* workspace_;
    std::size_t signalMark_;
};

// Executes "BEGIN". A transaction cannot be nested: BEGIN inside one raises.
Shared<Transaction> beginTransaction(Workspace& workspace);

// A read of many rows (a list, then each row) in one read transaction, so that its statements
// take the database file's lock once instead of once each. Inside an open transaction it adds
// nothing.
class ReadTransaction {
public:
    explicit ReadTransaction(Workspace& workspace);
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;
    // "COMMIT" when it began the transaction (a read has nothing to keep); a failure is logged,
    // never raised, and the transaction rolled back.
    ~ReadTransaction();

private:
    Workspace* workspace_ = nullptr;
};

class AtomicScope {
public:
    // "SAVEPOINT".
    explicit AtomicScope(Workspace& workspace);
    AtomicScope(const AtomicScope&) = delete;
    AtomicScope& operator=(const AtomicScope&) = delete;
    // Undoes everything since the savepoint unless release() ran; failures are logged.
    ~AtomicScope();

    // Keeps the changes ("RELEASE"; they are committed unless an outer transaction is open).
    void release();

private:
    Workspace* workspace_;
    std::string name_;
    std::size_t signalMark_ = 0;
};

}  // namespace workspace
