#include "workspace/workspace_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/format.h>

#include "util/error.h"
#include "util/log.h"

namespace workspace {

uniqptr<WorkspaceLock> WorkspaceLock::acquire(std::string_view directory) {
    const std::string path = fmt::format("{}/workspace.lock", directory);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        log::write(log::Warn, "Cannot create the workspace lock {}: {}; opening without it", path, std::strerror(errno));
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) throwErrorText("This workspace is already open in another program ({})", directory);
        log::write(log::Warn, "Cannot lock the workspace {}: {}; opening without it", path, std::strerror(err));
        return nullptr;
    }
    return uniqptr<WorkspaceLock>(new WorkspaceLock(fd));
}

WorkspaceLock::~WorkspaceLock() {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
}

}  // namespace workspace
