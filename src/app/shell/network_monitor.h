#pragma once
// What the bottom bar's network monitor shows, decided once a second from the process-wide
// byte counters: the speeds while a second moved 8192 bytes or more in either direction and for
// eight quiet seconds after it; nothing before the first busy second or with the setting off.

#include "app/shell/bottom_bar.h"
#include "util/types.h"

namespace app {

class NetworkMonitor {
public:
    // A second counts as busy from this many bytes in either direction.
    static constexpr u64 kBusyBytes = 8192;
    // Quiet seconds after a busy one during which the monitor stays.
    static constexpr u32 kQuietSecondsShown = 8;

    // One second's record from the counters' totals. With the monitor switched off the
    // snapshots stay, so switching it on again counts from the last sample.
    BottomBar::NetworkSpeed sample(bool enabled, u64 sentTotal, u64 receivedTotal);

private:
    u64 snapshotSent_ = 0;
    u64 snapshotReceived_ = 0;
    // Starts high: the monitor stays hidden until the first busy second.
    u32 quietSeconds_ = 1000;
};

}  // namespace app
