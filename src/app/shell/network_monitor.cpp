#include "app/shell/network_monitor.h"

#include <algorithm>

namespace app {

BottomBar::NetworkSpeed NetworkMonitor::sample(bool enabled, u64 sentTotal, u64 receivedTotal) {
    if (!enabled) return {0, 0, false};
    const u64 sent = sentTotal - snapshotSent_;
    const u64 received = receivedTotal - snapshotReceived_;
    snapshotSent_ = sentTotal;
    snapshotReceived_ = receivedTotal;
    // Quiet seconds are counted only until they hide the monitor.
    if (std::max(sent, received) >= kBusyBytes) quietSeconds_ = 0;
    else if (quietSeconds_ <= kQuietSecondsShown) ++quietSeconds_;
    if (quietSeconds_ > kQuietSecondsShown) return {0, 0, false};
    return {sent, received, true};
}

}  // namespace app
