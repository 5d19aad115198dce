#include "app/shell/network_monitor.h"

namespace app {

BottomBar::NetworkSpeed NetworkMonitor::sample(bool enabled, u64 sentTotal, u64 receivedTotal) {
    if (!enabled) return {0, 0, false};
    const u64 sent = sentTotal - snapshotSent_;
    const u64 received = receivedTotal - snapshotReceived_;
    snapshotSent_ = sentTotal;
    snapshotReceived_ = receivedTotal;
    if ((sent | received) < kBusyBytes) {
        if (quietSeconds_ < kQuietSecondsShown + 1) ++quietSeconds_;
        if (quietSeconds_ > kQuietSecondsShown) return {0, 0, false};
        return {sent, received, true};
    }
    quietSeconds_ = 0;
    return {sent, received, true};
}

}  // namespace app
