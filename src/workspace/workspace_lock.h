#pragma once
// The lock that keeps a second program (or a second Workspace of this one) from writing the
// same workspace: an exclusive advisory lock on "{directory}/workspace.lock", held as long as
// the object lives. The operating system drops it when the process ends, however it ends.

#include <string>
#include <string_view>

#include "util/types.h"

namespace workspace {

class WorkspaceLock {
public:
    // Takes the lock. Raises "This workspace is already open in another program ({})" when
    // someone else holds it; when the lock file cannot be made at all (a read-only directory)
    // the workspace is opened without a lock and a warning is logged (null result).
    static uniqptr<WorkspaceLock> acquire(std::string_view directory);

    WorkspaceLock(const WorkspaceLock&) = delete;
    WorkspaceLock& operator=(const WorkspaceLock&) = delete;
    ~WorkspaceLock();

private:
    explicit WorkspaceLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace workspace
