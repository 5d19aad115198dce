#pragma once
// Thread identity and names, the verification failure path and thread assertions.

#include <string>
#include <string_view>

#include "util/optional.h"
#include "util/types.h"

// The operating system's id of a thread (a POSIX thread id).
using ThreadId = u64;

ThreadId currentThreadId();

// Processors in the process's affinity mask; the standard library's count when that fails.
unsigned hardwareThreadCount();

// Registers the calling thread's full name (shown in log lines) and gives the operating system
// its first 15 characters. Returns the operating system's result code.
int setThreadName(std::string_view name);

// The registered name of a thread, else its operating-system name, else empty.
Optional<std::string> threadName(ThreadId id);
Optional<std::string> currentThreadName();

// Gives the calling thread the lowest scheduling priority (nice 19), for background workers.
// Returns false when the operating system refuses.
bool lowerCurrentThreadPriority();

Optional<std::string> osThreadName(ThreadId id);
int setOsThreadName(std::string_view name);

// Logs a warning when called on another thread than `expected`; execution continues.
void assertThread(ThreadId expected);

// The end of every failed internal check. In mode 1 it logs at ERROR and throws; in any other
// mode (the mode before start-up has set it) it prints the text and aborts.
[[noreturn]] void verifyFailed(std::string_view message);
void setVerifyFailureMode(int mode);
int verifyFailureMode();
