#include "util/network_stats.h"

std::atomic<u64> networkBytesReceived{0};
std::atomic<u64> networkBytesSent{0};
