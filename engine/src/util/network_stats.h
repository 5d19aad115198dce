#pragma once
// Process-wide counters of the bytes this program moved over the network: every successful TCP
// read and write, and every chunk an HTTP transfer receives. The program loop samples them to
// show whether the network is active. Any thread may add to or read them.

#include <atomic>

#include "util/types.h"

extern std::atomic<u64> networkBytesReceived;
extern std::atomic<u64> networkBytesSent;

// The names the coroutine networking code uses for the same two counters.
namespace networking {
inline std::atomic<u64>& totalBytesReceived = networkBytesReceived;
inline std::atomic<u64>& totalBytesSent = networkBytesSent;
}  // namespace networking
