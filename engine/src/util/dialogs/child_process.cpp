#include "util/dialogs/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "util/log.h"

extern char** environ;

namespace {

constexpr std::size_t kMaxOutput = 1 << 20;

// posix_spawn's file actions and attributes, released on every path.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    SpawnSetup() { posix_spawn_file_actions_init(&actions); }
    ~SpawnSetup() { posix_spawn_file_actions_destroy(&actions); }
};

}  // namespace

ChildProcess::~ChildProcess() {
    killAndReap();
    closePipe();
}

bool ChildProcess::start(const std::vector<std::string>& argv) {
    if (argv.empty() || pid_ > 0) return false;
    int fds[2];
    // Close-on-exec, so that the pipe never leaks into other children; the child's copy on
    // descriptor 1 is made by dup2, which clears the flag.
    if (pipe2(fds, O_CLOEXEC) != 0) return false;

    SpawnSetup setup;
    posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&setup.actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&setup.actions, 2, "/dev/null", O_WRONLY, 0);

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    pid_t pid = -1;
    const int error = posix_spawnp(&pid, args[0], &setup.actions, nullptr, args.data(), environ);
    ::close(fds[1]);
    if (error != 0) {
        ::close(fds[0]);
        log::write(log::Warn, "Cannot start {}: error {}", argv[0], error);
        return false;
    }
    // Reads take what is there and never wait.
    ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    pid_ = pid;
    pipe_ = fds[0];
    reaped_ = false;
    output_.clear();
    return true;
}

void ChildProcess::readAvailable() {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipe_, buffer, sizeof buffer);
        if (n > 0) {
            const std::size_t room = kMaxOutput - std::min(kMaxOutput, output_.size());
            output_.append(buffer, std::min(room, static_cast<std::size_t>(n)));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        // End of the output, or an error: nothing more will come.
        closePipe();
        return;
    }
}

bool ChildProcess::tryReap() {
    if (reaped_) return true;
    int status = 0;
    const pid_t result = ::waitpid(pid_, &status, WNOHANG);
    if (result == pid_ || (result < 0 && errno == ECHILD)) {
        reaped_ = true;
        exitStatus_ = result == pid_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return reaped_;
}

bool ChildProcess::waitFinished(u32 timeoutMs) {
    if (pid_ <= 0) return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (pipe_ >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd entry{pipe_, POLLIN, 0};
            const int ready = ::poll(&entry, 1, static_cast<int>(std::max<i64>(left.count(), 0)));
            if (ready > 0) readAvailable();
        }
        if (pipe_ < 0 && tryReap()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // The output has ended but the process lingers: look again shortly.
        if (pipe_ < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void ChildProcess::killAndReap() {
    if (pid_ <= 0 || tryReap()) return;
    // The process id still names our unreaped child, so the signal cannot reach another process.
    ::kill(pid_, SIGKILL);
    while (!tryReap()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void ChildProcess::closePipe() {
    if (pipe_ >= 0) ::close(pipe_);
    pipe_ = -1;
}
