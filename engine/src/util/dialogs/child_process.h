#pragma once
// A child process started from an argument vector (never through a shell, so no text of the
// caller is ever interpreted) whose standard output is collected through a pipe. Its standard
// input reads nothing and its error output is discarded. One thread at a time uses an object.

#include <string>
#include <vector>

#include <sys/types.h>

#include "util/types.h"

class ChildProcess {
public:
    ChildProcess() = default;
    // Kills and reaps a process still running.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs argv[0] (looked up on PATH when it holds no "/") with the arguments. False, with
    // nothing started, when the process cannot be created.
    bool start(const std::vector<std::string>& argv);

    // Collects output for up to timeoutMs milliseconds; true once the output has ended and the
    // process has been reaped.
    bool waitFinished(u32 timeoutMs);
    // The output collected so far (at most 1 MiB; anything beyond is dropped).
    const std::string& output() const { return output_; }
    // The exit status once reaped (-1 for a process ended by a signal).
    int exitStatus() const { return exitStatus_; }

    bool isStarted() const { return pid_ > 0; }
    // Started and not yet reaped: the process id is still this process's.
    bool isRunning() const { return pid_ > 0 && !reaped_; }
    pid_t pid() const { return pid_; }

    // Sends SIGKILL to a process that has not been reaped and waits in 20 ms steps until it is.
    void killAndReap();

private:
    void readAvailable();
    bool tryReap();
    void closePipe();

    pid_t pid_ = -1;
    int pipe_ = -1;
    bool reaped_ = false;
    int exitStatus_ = -1;
    std::string output_;
};
